/*
 * Builds the Settings window and serves as the SettingsControls through which the settings logic
 * reads and fills its widgets. The constructor creates the controls, connects the buttons and only
 * then runs frmOpt_Load, which receives the finished window. OK and Cancel pass opt, this window
 * and the calculator's services to free handlers. Closing destroys the window, so its state lasts
 * for one opening.
 */
#include "frm_opt.h"

#include <limits>

#include "twips.h"
#include "window_font.h"

namespace quibo {

namespace {
constexpr int CLIENT_WIDTH = 4680;
constexpr int CLIENT_HEIGHT = 3570;

} // namespace

// random is used only during construction, while calculator is kept by reference and must outlive
// this window; frmCalc's destructor sees to that.
frmOpt::frmOpt(RandomSource& random, WindowServices& calculator)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      calculator_(calculator) {
    setObjectName(QStringLiteral("frmOpt"));
    // Also what makes frmCalc's QPointer null, so that the next opening builds a new window.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("設定"));
    resize(twips(CLIENT_WIDTH), twips(CLIENT_HEIGHT));
    const QFont text_font = window_font(9);
    const QFont button_font = window_font(12, true);

    // Created in tab order.
    cmdOK = new KeyButton(QStringLiteral("OK"), to_qcolor(COLOUR_BLUE), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setFont(button_font);
    place(cmdOK, 1200, 3000, 1095, 495);

    cmdCancel = new KeyButton(QStringLiteral("Cancel"), to_qcolor(COLOUR_RED), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setFont(button_font);
    place(cmdCancel, 2400, 3000, 1095, 495);

    lblF = new QLabel(QStringLiteral("フォント"), this);
    lblF->setObjectName(QStringLiteral("lblF"));
    lblF->setFont(text_font);
    lblF->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    place(lblF, 480, 360, 855, 255);

    cboF = new QComboBox(this);
    cboF->setObjectName(QStringLiteral("cboF"));
    cboF->setEditable(false);
    cboF->setFont(text_font);
    place(cboF, 1440, 360, 1815, 300);

    lblKeta = new QLabel(QStringLiteral("最大桁数"), this);
    lblKeta->setObjectName(QStringLiteral("lblKeta"));
    lblKeta->setFont(text_font);
    lblKeta->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    place(lblKeta, 480, 840, 855, 255);

    txtKeta = new QLineEdit(QStringLiteral("10"), this);
    txtKeta->setObjectName(QStringLiteral("txtKeta"));
    txtKeta->setFont(text_font);
    txtKeta->setMaxLength(std::numeric_limits<int>::max());
    place(txtKeta, 1440, 840, 855, 270);

    ln0 = new QFrame(this);
    ln0->setObjectName(QStringLiteral("ln0"));
    ln0->setFrameShape(QFrame::NoFrame);
    ln0->setAutoFillBackground(true);
    QPalette line_palette = ln0->palette();
    line_palette.setColor(QPalette::Window, line_palette.color(QPalette::Dark));
    ln0->setPalette(line_palette);
    // Both ends are converted before subtracting, so the right end falls exactly on twips(4320)
    // whatever the rounding. The height is one pixel, not a twips measure.
    ln0->setGeometry(twips(240), twips(1440), twips(4320) - twips(240), 1);

    chk1 = new QCheckBox(this);
    chk2 = new QCheckBox(this);
    chk3 = new QCheckBox(this);
    const int tops[] = {1680, 2040, 2400};
    const char* names[] = {"chk1", "chk2", "chk3"};
    QCheckBox* boxes[] = {chk1, chk2, chk3};
    for (int k = 0; k < 3; ++k) {
        boxes[k]->setObjectName(QString::fromLatin1(names[k]));
        boxes[k]->setFont(text_font);
        place(boxes[k], 240, tops[k], 4095, 300);
    }

    QWidget* order[] = {cmdOK, cmdCancel, cboF, txtKeta, chk1, chk2, chk3};
    for (std::size_t k = 1; k < std::size(order); ++k)
        QWidget::setTabOrder(order[k - 1], order[k]);

    connect(cmdOK, &QPushButton::clicked, this, &frmOpt::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmOpt::cmdCancel_Click);

    // Must follow the creation of all controls, since the load step may call back into the
    // overrides below.
    frmOpt_Load(opt, *this, random);
    // Leaves the box blank, with no font chosen.
    cboF->setCurrentIndex(-1);
    cmdOK->setFocus(Qt::OtherFocusReason);
}

// Boxes count from 1. Any number other than 1 or 2 gives chk3, so the result is not null.
QCheckBox* frmOpt::check(int box) const {
    switch (box) {
    case 1:
        return chk1;
    case 2:
        return chk2;
    default:
        return chk3;
    }
}

void frmOpt::add_font_item(const std::string& text) {
    cboF->addItem(QString::fromStdString(text));
    // An empty combo box selects the first item added to it; this undoes that.
    cboF->setCurrentIndex(-1);
}

void frmOpt::set_check_caption(int box, const std::string& text) {
    check(box)->setText(QString::fromStdString(text));
}

std::string frmOpt::check_caption(int box) { return check(box)->text().toStdString(); }

bool frmOpt::is_checked(int box) { return check(box)->isChecked(); }

// Qt defers the deletion to the event loop, so a handler that calls this can still use the window
// until it returns.
void frmOpt::unload() { close(); }

// The prefix picks the free function over this member of the same name.
void frmOpt::cmdOK_Click() { quibo::cmdOK_Click(opt, *this, calculator_); }

void frmOpt::cmdCancel_Click() { quibo::cmdCancel_Click(opt, *this, calculator_); }

} // namespace quibo
