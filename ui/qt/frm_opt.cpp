/*
 * Builds the Settings window from a layout table and lets the settings logic work on it. A button
 * click runs its handler through the gate shared with the calculator, passing the settings data,
 * this window and the calculator's services. The logic reaches the controls through the small
 * methods at the end, where check boxes go by number. The window deletes itself when closed, so
 * its data lasts for one opening.
 */
#include "frm_opt.h"

#include <limits>
#include <stdexcept>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "accessibility.h"
#include "key_button.h"
#include "twips.h"
#include "window_font.h"
#include "window_frame.h"
#include "x11_title.h"

namespace quibo {

using layout::SettingsKind;

// Created without a parent, as a window of its own. The services and gate are kept by reference
// and must outlive it, which the calculator's destructor ensures by deleting this window first.
frmOpt::frmOpt(RandomSource& random, WindowServices& calculator, HandlerGate& gate)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      calculator_(calculator), gate_(gate) {
    setObjectName(QString::fromLatin1(layout::settings_name));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8(layout::settings_caption));
    resize(twips(layout::settings_client.width), twips(layout::settings_client.height));
    request_frame(*this, FrameKind::sizable);
    keep_x11_title_readable(*this);

    QWidget* previous = nullptr;
    for (const layout::SettingsControlDef& def : layout::settings_controls()) {
        QWidget* widget = build(def);
        widget->setObjectName(QString::fromLatin1(def.name));
        widget->setFont(window_font(def.font));
        place(widget, def.place);
        // Labels get a name, font and place like the rest but are left out of the tab order.
        if (def.kind == SettingsKind::label)
            continue;
        if (previous != nullptr)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }

    const layout::LineDef& line = layout::ln0;
    auto* ln0 = new QFrame(this);
    ln0->setObjectName(QString::fromLatin1(line.name));
    ln0->setFrameShape(QFrame::NoFrame);
    ln0->setAutoFillBackground(true);
    QPalette line_palette = ln0->palette();
    // The frame draws no border: the line is its background, filled with the palette's dark
    // colour.
    line_palette.setColor(QPalette::Window, line_palette.color(QPalette::Dark));
    ln0->setPalette(line_palette);
    // Both ends are converted before subtracting, so rounding cannot shift the right end. Ends at
    // pixels 8 and 300 give a width of 292, covering 8 to 299.
    ln0->setGeometry(QRect(twips(line.x1), twips(line.y1), twips(line.x2) - twips(line.x1), 1)
                         .translated(contentsRect().topLeft()));

    // Has to follow the loop, because the logic is handed this window and its controls must exist
    // by then.
    frmOpt_Load(opt, *this, random);
    control<QComboBox>("cboF")->setCurrentIndex(-1);
    const char* first = layout::settings_controls()[layout::first_tab_stop()].name;
    // The result is used unchecked: the first tab stop must be a control built above, directly
    // under this window.
    findChild<QWidget*>(QLatin1StringView(first), Qt::FindDirectChildrenOnly)
        ->setFocus(Qt::OtherFocusReason);
    name_controls(*this);
}

// Creates the control with this window as its parent and owner; the constructor then sets the
// name, font and place, which are the same for all kinds.
QWidget* frmOpt::build(const layout::SettingsControlDef& def) {
    const QString text = QString::fromUtf8(def.text);
    switch (def.kind) {
    case SettingsKind::button: {
        auto* button = new KeyButton(text, to_qcolor(def.colour), this);
        connect(button, &QPushButton::clicked, this, [this, click = def.click] { run(click); });
        return button;
    }
    case SettingsKind::label: {
        auto* label = new QLabel(text, this);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    }
    case SettingsKind::drop_down: {
        auto* list = new QComboBox(this);
        list->setEditable(false);
        return list;
    }
    case SettingsKind::text_box: {
        auto* field = new QLineEdit(text, this);
        field->setMaxLength(std::numeric_limits<int>::max());
        return field;
    }
    case SettingsKind::check_box:
        // Leaves the switch for the check box code below it.
        break;
    }
    auto* box = new QCheckBox(text, this);
    // Boxes are numbered from 1, so box 1 is stored at index 0. A number of 0 wraps to a huge
    // index, and at() throws.
    checks_.at(static_cast<std::size_t>(def.check_box - 1)) = box;
    return box;
}

void frmOpt::run(layout::SettingsHandler handler) {
    gate_.run([&] { handler(opt, *this, calculator_); });
}

// Accepts 1 up to the number of boxes, turning box 1 into index 0, and throws for anything else.
QCheckBox* frmOpt::check(int box) const {
    if (box < 1 || box > static_cast<int>(checks_.size()))
        throw std::out_of_range("no such check box");
    return checks_[static_cast<std::size_t>(box - 1)];
}

void frmOpt::add_font_item(const std::string& text) {
    auto* list = control<QComboBox>("cboF");
    list->addItem(QString::fromStdString(text));
    // Qt selects the first item added to an empty list; this undoes it, so no font appears chosen.
    list->setCurrentIndex(-1);
}

void frmOpt::set_check_caption(int box, const std::string& text) {
    check(box)->setText(QString::fromStdString(text));
}

std::string frmOpt::check_caption(int box) { return check(box)->text().toStdString(); }

bool frmOpt::is_checked(int box) { return check(box)->isChecked(); }

// Closing deletes the window later, from the event loop, so a handler that calls this can still
// return through it.
void frmOpt::unload() { close(); }

} // namespace quibo
