// A push button that shows its background colour exactly, with the raised
// two-pixel bevel of a classic push button (styles would tint or gradient it).
#pragma once

#include <QColor>
#include <QPushButton>

#include "window_services.h"

namespace quibo {

inline QColor to_qcolor(Colour c) { return QColor(colour_red(c), colour_green(c), colour_blue(c)); }
inline Colour from_qcolor(QColor c) {
    return static_cast<Colour>(c.red()) | static_cast<Colour>(c.green()) << 8 |
           static_cast<Colour>(c.blue()) << 16;
}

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
