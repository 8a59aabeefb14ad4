// The Settings window, built from the toolkit-free description of its
// controls: three random statements as check boxes, OK and Cancel. A
// top-level window of its own, destroyed when it closes.
#pragma once

#include <array>
#include <string_view>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include "handler_gate.h"
#include "key_button.h"
#include "random_pick.h"
#include "settings_window.h"
#include "settings_window_layout.h"

namespace quibo {

class frmOpt : public QWidget, public SettingsControls {
    Q_OBJECT

  public:
    // `calculator` shows the boxes and takes OK's text; `gate` is the
    // calculator's, so that no handler of either window starts inside another.
    frmOpt(RandomSource& random, WindowServices& calculator, HandlerGate& gate);

    SettingsState opt;

    // A control by its name (cmdOK, cboF, txtKeta, chk1, ln0, ...), or nullptr.
    template <class Control> Control* control(std::string_view name) const {
        return findChild<Control*>(QLatin1StringView(name.data(), name.size()),
                                   Qt::FindDirectChildrenOnly);
    }

    void add_font_item(const std::string& text) override;
    void set_check_caption(int box, const std::string& text) override;
    std::string check_caption(int box) override;
    bool is_checked(int box) override;
    void unload() override;

  private:
    QWidget* build(const layout::SettingsControlDef& def);
    QCheckBox* check(int box) const;
    void run(layout::SettingsHandler handler);

    WindowServices& calculator_;
    HandlerGate& gate_;
    std::array<QCheckBox*, 3> checks_{};
};

} // namespace quibo
