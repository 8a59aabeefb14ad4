// The calculator window, built from the toolkit-free description of its
// controls; each key and menu item runs its logic handler with the window's
// state, one handler at a time across this window and Settings.
#pragma once

#include <string_view>
#include <vector>

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>

#include "calc_window_layout.h"
#include "calc_window_services.h"
#include "calculator_state.h"
#include "handler_gate.h"
#include "key_button.h"
#include "random_pick.h"

namespace quibo {

class frmOpt;

// The display: the menu shortcuts go to the window's menu items instead
// of the clipboard.
class DisplayEdit : public QLineEdit {
    Q_OBJECT

  public:
    using QLineEdit::QLineEdit;

  protected:
    bool event(QEvent* event) override;
};

class frmCalc : public QMainWindow {
    Q_OBJECT

  public:
    explicit frmCalc(QWidget* parent = nullptr);
    ~frmCalc() override;

    CalculatorState state;
    RandomSource random; // the program's one generator, shared with Settings

    DisplayEdit* txt0;
    QLabel* lblM;

    // Controls by their names; nullptr for an unknown name.
    KeyButton* key(std::string_view name) const;
    KeyButton* key(Key key) const;
    QMenu* menu(std::string_view name) const;
    // Menu items, separators and the top-level 設定(O).
    QAction* action(std::string_view name) const;

    CalcWindowServices& services() { return services_; }
    void open_settings_window();
    frmOpt* settings_window() const;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void build_keys(QWidget* client);
    void build_menus();
    void run(layout::CalcHandler handler);

    CalcWindowServices services_;
    layout::CalcContext context_;
    HandlerGate gate_; // shared with Settings
    std::vector<KeyButton*> keys_;
    std::vector<QMenu*> menus_;
    std::vector<QAction*> actions_;
    QPointer<frmOpt> settings_;
};

} // namespace quibo
