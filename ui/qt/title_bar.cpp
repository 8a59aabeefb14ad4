/*
 * Gives a window a hand-drawn title bar and border, and leaves the actual moving and resizing to
 * the window system. draw_own_frame creates an OwnFrame, which adds the border and bar as children
 * of the window and watches the window's events through a filter. The window's contents margins
 * reserve the room, so content placed within its contents rectangle stays clear of the frame. The
 * window owns all these objects through Qt parentage, which is why they can hold plain references
 * to it.
 */
#include "title_bar.h"

#include <algorithm>

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include "window_frame.h"

namespace quibo {

namespace {

// The colours of a classic title bar, active and inactive.
const QColor ACTIVE_BAR(0, 0, 128);
const QColor ACTIVE_TITLE(255, 255, 255);
const QColor INACTIVE_BAR(128, 128, 128);
const QColor INACTIVE_TITLE(212, 208, 200);
constexpr int TITLE_PADDING = 4; // either side of the title, and above and below
constexpr int FIXED_BORDER = 3;
constexpr int SIZABLE_BORDER = 4;

QFont title_font() {
    QFont font = QApplication::font();
    font.setBold(true);
    return font;
}

// A raised border of one dark and one light line around the window's face.
class Border : public QWidget {
    Q_OBJECT

  public:
    Border(QWidget& window, int width) : QWidget(&window), width_(width) {
        setObjectName(QStringLiteral("windowBorder"));
        // Presses and moves on the border pass through to the window itself, where OwnFrame's
        // event filter picks them up.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        lower();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // A one-pixel pen draws one pixel beyond the rectangle's width and height, so the last row
        // and column are trimmed to stay inside the widget.
        const QRect outer = rect().adjusted(0, 0, -1, -1);
        painter.setPen(palette().color(QPalette::Shadow));
        painter.drawRect(outer);
        painter.setPen(palette().color(QPalette::Light));
        painter.drawRect(outer.adjusted(1, 1, -1, -1));
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette().color(QPalette::Window));
        const QRect face = rect().adjusted(2, 2, -2, -2);
        // What the two lines leave of the border: 1 pixel for a fixed window, 2 for a sizable one.
        // Only four strips of that thickness are filled, not the middle.
        const int inside = width_ - 2;
        painter.drawRect(QRect(face.left(), face.top(), face.width(), inside));
        // bottom() is the last row inside the rectangle, hence the + 1: with a bottom of 97 and 2
        // rows to fill, the strip starts at 96.
        painter.drawRect(QRect(face.left(), face.bottom() - inside + 1, face.width(), inside));
        painter.drawRect(QRect(face.left(), face.top(), inside, face.height()));
        painter.drawRect(QRect(face.right() - inside + 1, face.top(), inside, face.height()));
    }

  private:
    int width_;
};

// Places the bar and the border as the window changes, repaints the bar
// with the window's activation and title, and resizes a sizable window from
// its border.
class OwnFrame : public QObject {
    Q_OBJECT

  public:
    OwnFrame(QWidget& window, FrameKind kind)
        : QObject(&window), window_(window), sizable_(kind == FrameKind::sizable),
          border_width_(sizable_ ? SIZABLE_BORDER : FIXED_BORDER),
          border_(new Border(window, border_width_)), bar_(new TitleBar(window)) {
        window.installEventFilter(this);
        // Without tracking, move events arrive only while a button is held, and the cursor would
        // not change on hovering over the border.
        if (sizable_)
            window.setMouseTracking(true);
        place();
    }

    QMargins margins() const {
        return {border_width_, border_width_ + bar_->sizeHint().height(), border_width_,
                border_width_};
    }

    int needed_width() const { return bar_->needed_width() + 2 * border_width_; }

  protected:
    // Returns true only for a press that starts a resize; all other events go on to the window as
    // usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &window_)
            return false;
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Show:
            place();
            break;
        case QEvent::WindowTitleChange:
        case QEvent::ActivationChange:
            // A repaint is enough, since the bar reads the title and the activation from the
            // window each time it paints.
            bar_->update();
            break;
        case QEvent::MouseButtonPress:
            return sizable_ && start_resize(static_cast<QMouseEvent*>(event));
        case QEvent::MouseMove:
            if (sizable_)
                show_resize_cursor(static_cast<QMouseEvent*>(event)->position().toPoint());
            break;
        default:
            break;
        }
        return false;
    }

  private:
    void place() {
        border_->setGeometry(window_.rect());
        border_->lower();
        bar_->setGeometry(border_width_, border_width_, window_.width() - 2 * border_width_,
                          bar_->sizeHint().height());
        bar_->raise();
    }

    // Near a corner two edges are set at once. With a width of 200 and a border of 4, x from 0 to
    // 3 is the left edge and 196 to 199 the right.
    Qt::Edges edges_at(QPoint point) const {
        Qt::Edges edges;
        if (point.x() < border_width_)
            edges |= Qt::LeftEdge;
        if (point.x() >= window_.width() - border_width_)
            edges |= Qt::RightEdge;
        if (point.y() < border_width_)
            edges |= Qt::TopEdge;
        if (point.y() >= window_.height() - border_width_)
            edges |= Qt::BottomEdge;
        return edges;
    }

    bool start_resize(QMouseEvent* event) {
        const Qt::Edges edges = edges_at(event->position().toPoint());
        // The native window exists only once the widget has been created on the window system;
        // until then there is nothing to resize.
        if (event->button() != Qt::LeftButton || edges == Qt::Edges() ||
            window_.windowHandle() == nullptr)
            return false;
        window_.windowHandle()->startSystemResize(edges);
        return true;
    }

    void show_resize_cursor(QPoint point) {
        const Qt::Edges edges = edges_at(point);
        const bool horizontal = edges & (Qt::LeftEdge | Qt::RightEdge);
        const bool vertical = edges & (Qt::TopEdge | Qt::BottomEdge);
        if (horizontal && vertical) {
            // The top-left and bottom-right corners lie on the falling diagonal, the other two on
            // the rising one.
            const bool falling =
                edges == (Qt::LeftEdge | Qt::TopEdge) || edges == (Qt::RightEdge | Qt::BottomEdge);
            window_.setCursor(falling ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor);
        } else if (horizontal) {
            window_.setCursor(Qt::SizeHorCursor);
        } else if (vertical) {
            window_.setCursor(Qt::SizeVerCursor);
        } else {
            window_.unsetCursor();
        }
    }

    QWidget& window_;
    // The order of these members matters: the constructor derives the border width from sizable_
    // and passes that width to the Border.
    bool sizable_;
    int border_width_;
    Border* border_;
    TitleBar* bar_;
};

} // namespace

TitleBar::TitleBar(QWidget& window) : QWidget(&window), window_(window) {
    setObjectName(QStringLiteral("titleBar"));
    // Set before anything is measured, as needed_width and sizeHint use this font's metrics.
    setFont(title_font());
    // paintEvent fills the whole bar, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

int TitleBar::needed_width() const {
    return fontMetrics().horizontalAdvance(window_.windowTitle()) + 2 * TITLE_PADDING;
}

QSize TitleBar::sizeHint() const {
    return {needed_width(), fontMetrics().height() + 2 * TITLE_PADDING};
}

void TitleBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool active = window_.isActiveWindow();
    painter.fillRect(rect(), active ? ACTIVE_BAR : INACTIVE_BAR);
    painter.setPen(active ? ACTIVE_TITLE : INACTIVE_TITLE);
    painter.drawText(rect().adjusted(TITLE_PADDING, 0, -TITLE_PADDING, 0),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, window_.windowTitle());
}

void TitleBar::mousePressEvent(QMouseEvent* event) {
    // The window system takes over the drag from here, so the bar handles no move or release
    // events.
    if (event->button() == Qt::LeftButton && window_.windowHandle() != nullptr)
        window_.windowHandle()->startSystemMove();
}

bool draws_own_frame() { return QGuiApplication::platformName() == QLatin1String("wayland"); }

void draw_own_frame(QWidget& window, FrameKind kind) {
    window.setWindowFlag(Qt::FramelessWindowHint);
    auto* frame = new OwnFrame(window, kind);
    const QMargins margins = frame->margins();
    window.setContentsMargins(margins);
    // Equal limits mark a fixed-size window. Both must grow by the frame: with a 3-pixel border
    // and a 24-pixel bar, 300 x 200 becomes 306 x 230.
    if (window.minimumSize() == window.maximumSize()) {
        window.setFixedSize(window.minimumSize().grownBy(margins));
        return;
    }
    window.resize(window.size().grownBy(margins));
    // The frame's needed width counts the borders on both sides as well as the title and its
    // padding; a larger minimum already set is kept.
    window.setMinimumWidth(std::max(window.minimumWidth(), frame->needed_width()));
}

} // namespace quibo

#include "title_bar.moc"
