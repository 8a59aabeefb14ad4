// The Settings window: three random statements as check boxes, OK and Cancel.
// A top-level window of its own, destroyed when it closes.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include "key_button.h"
#include "random_pick.h"
#include "settings_window.h"

namespace quibo {

class frmOpt : public QWidget, public SettingsControls {
  public:
    frmOpt(RandomSource& random, WindowServices& calculator);

    SettingsState opt;
    QLabel* lblF;
    QComboBox* cboF;
    QLabel* lblKeta;
    QLineEdit* txtKeta;
    QFrame* ln0;
    QCheckBox *chk1, *chk2, *chk3;
    KeyButton* cmdOK;
    KeyButton* cmdCancel;

    void add_font_item(const std::string& text) override;
    void set_check_caption(int box, const std::string& text) override;
    std::string check_caption(int box) override;
    bool is_checked(int box) override;
    void unload() override;

  private:
    QCheckBox* check(int box) const;
    void cmdOK_Click();
    void cmdCancel_Click();

    WindowServices& calculator_;
};

} // namespace quibo
