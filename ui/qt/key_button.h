// A push button that shows its background colour exactly, with the raised
// two-pixel bevel of a classic push button (styles would tint or gradient it).
#pragma once

#include <QColor>
#include <QPushButton>

#include "window_services.h"

namespace quibo {

inline QColor to_qcolor(Colour c) { return QColor(colour_red(c), colour_green(c), colour_blue(c)); }

// Black or white, whichever stands out more against the face: the faces are
// fixed by design, so the theme's button text colour cannot be trusted on them.
QColor ink_for_face(QColor face);

class KeyButton : public QPushButton {
    Q_OBJECT

  public:
    KeyButton(const QString& caption, QColor colour, QWidget* parent);
    void set_colour(QColor colour);
    QColor colour() const { return colour_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QColor colour_;
};

} // namespace quibo
