// Where the page's clicks arrive: the window that built the control.
#pragma once

namespace quibo::web {

class PageEvents {
  public:
    virtual void on_key(int index) = 0;
    virtual void on_menu(int menu, int item) = 0;

  protected:
    ~PageEvents() = default;
};

} // namespace quibo::web
