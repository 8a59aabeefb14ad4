// The title bar and border a window draws itself on Wayland, where the
// compositor leaves them to the client: the title alone, no buttons and no
// icon, on a plain bar; dragging the bar moves the window.
#pragma once

#include <QWidget>

namespace quibo {

enum class FrameKind;

class TitleBar : public QWidget {
    Q_OBJECT

  public:
    explicit TitleBar(QWidget& window);

    // The width that shows the whole title.
    int needed_width() const;
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    QWidget& window_;
};

// Whether windows draw their own frame: on Wayland, where Qt's own would
// show buttons.
bool draws_own_frame();

// Turns off Qt's own decoration of the window (call before it is first
// shown) and surrounds it with a TitleBar and a border; a sizable window's
// border resizes it. A fixed-size window grows by the frame; a sizable one
// is never made narrower than its whole title (a message box widens itself
// for its title when shown).
void draw_own_frame(QWidget& window, FrameKind kind);

} // namespace quibo
