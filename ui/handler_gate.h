// One handler at a time, for both front ends: a click, key, shortcut or
// screen reader's press that arrives while a handler waits in a message box
// is dropped, as a click on a disabled window would be.
#pragma once

namespace quibo {

class HandlerGate {
  public:
    template <class Handler> void run(Handler&& handler) {
        if (busy_)
            return;
        struct Reopen {
            bool& busy;
            ~Reopen() { busy = false; }
        };
        busy_ = true;
        const Reopen reopen{busy_};
        handler();
    }
    bool busy() const { return busy_; }

  private:
    bool busy_ = false;
};

} // namespace quibo
