// A push button that shows its background colour exactly, with the raised
// two-pixel bevel of a classic push button (styles would tint or gradient it).
#pragma once

#include <QColor>
#include <QPushButton>

namespace quibo {

class KeyButton : public QPushButton {
  public:
    KeyButton(const QString& caption, QColor colour, QWidget* parent);
    void set_colour(QColor colour);
    QColor colour() const { return colour_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor colour_;
};

} // namespace quibo
