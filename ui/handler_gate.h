// One handler at a time, for every front end: a click, key, shortcut or
// screen reader's press that arrives while a handler waits in a message box
// is dropped, as a click on a disabled window would be; once closed (the
// page's ending), none runs again.
#pragma once

namespace quibo {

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
    bool busy() const { return busy_; }
    void close() { closed_ = true; }

  private:
    bool busy_ = false;
    bool closed_ = false;
};

} // namespace quibo
