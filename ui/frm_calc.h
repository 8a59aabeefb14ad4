// The calculator window: display, memory label, 27 keys and the menu bar.
// Each click slot forwards to its logic handler with the window's state.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>

#include "calc_window_services.h"
#include "calculator_state.h"
#include "key_button.h"
#include "random_pick.h"

namespace quibo {

class frmOpt;

// The display: Ctrl+C and Ctrl+V go to the window's menu shortcuts instead
// of the clipboard.
class DisplayEdit : public QLineEdit {
  public:
    using QLineEdit::QLineEdit;

  protected:
    bool event(QEvent* event) override;
};

class frmCalc : public QMainWindow {
  public:
    explicit frmCalc(QWidget* parent = nullptr);
    ~frmCalc() override;

    CalculatorState state;
    RandomSource random; // the program's one generator, shared with Settings

    DisplayEdit* txt0;
    QLabel* lblM;
    KeyButton *cmdC, *cmdCE, *cmdBk;
    KeyButton *cmd0, *cmd1, *cmd2, *cmd3, *cmd4, *cmd5, *cmd6, *cmd7, *cmd8, *cmd9;
    KeyButton *cmdW, *cmdK, *cmdH, *cmdT, *cmdEq;
    KeyButton *cmdSQRT, *cmdP, *CMD1x, *cmdf, *cmd_;
    KeyButton *cmdMC, *cmdMR, *cmdMS, *cmdMT;
    QMenu *MnuEdit, *MnuView, *MnuHelp;
    QAction *MnuCopy, *MnuPaste, *MnuEnd;
    QAction *MnuHutsu, *MnuKansuu, *MnuKugiri1, *MnuKeta;
    QAction *MnuTopic, *MnuKugiri2, *MnuVeasion;
    QAction* Mnuopt;

    CalcWindowServices& services() { return services_; }
    KeyButton* key(Key key) const;
    void open_settings_window();
    frmOpt* settings_window() const;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void build_keys(QWidget* client);
    void build_menus();
    void wire();

    void cmd0_Click();
    void cmd1_Click();
    void cmd2_Click();
    void cmd3_Click();
    void cmd4_Click();
    void cmd5_Click();
    void cmd6_Click();
    void cmd7_Click();
    void cmd8_Click();
    void cmd9_Click();
    void cmdT_Click();
    void cmdH_Click();
    void cmdK_Click();
    void cmdW_Click();
    void cmdEq_Click();
    void cmdBk_Click();
    void cmd_Click();
    void cmdf_Click();
    void cmdSQRT_Click();
    void cmdMC_Click();
    void cmdMR_Click();
    void cmdMS_Click();
    void cmdMT_Click();
    void cmdCE_Click();
    void CMD1x_Click();
    void cmdC_Click();
    void cmdP_Click();
    void MnuCopy_Click();
    void MnuPaste_Click();
    void MnuEnd_Click();
    void MnuHutsu_Click();
    void MnuKansuu_Click();
    void MnuKeta_Click();
    void MnuTopic_Click();
    void MnuVeasion_Click();
    void Mnuopt_Click();

    CalcWindowServices services_;
    QPointer<frmOpt> settings_;
};

} // namespace quibo
