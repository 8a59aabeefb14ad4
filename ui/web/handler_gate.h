// One handler at a time: a click that arrives while a handler waits in a
// message box is dropped, as the desktop's modal boxes drop it.
#pragma once

namespace quibo::web {

class HandlerGate {
  public:
    template <class Handler> void run(Handler&& handler) {
        if (busy_ || closed_)
            return;
        struct Reopen {
            bool& busy;
            ~Reopen() { busy = false; }
        };
        busy_ = true;
        const Reopen reopen{busy_};
        handler();
    }
    // After the ending no handler runs again.
    void close() { closed_ = true; }
    bool closed() const { return closed_; }

  private:
    bool busy_ = false;
    bool closed_ = false;
};

} // namespace quibo::web
