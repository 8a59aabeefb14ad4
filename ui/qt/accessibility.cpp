/*
 * Tells screen readers about menu items, message boxes and the Settings fields where Qt's own
 * description falls short. install_accessibility registers make_interface, which Qt then calls
 * when it needs an interface for an object; menu actions get one that reads its state live from
 * the action and from the bar or menu holding it. The naming functions work the other way: they
 * set names once on widgets that already exist, so they have to run after the window or box is
 * built and its object names, menu titles and label texts are set.
 */
#include "accessibility.h"

#include <QAbstractItemView>
#include <QAccessibleActionInterface>
#include <QAccessibleWidget>
#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>

#include "accessible_names.h"
#include "frm_opt.h"
#include "settings_window_layout.h"

namespace quibo {

namespace {

// Qt's own name for a message box's icon.
constexpr char BOX_ICON_OBJECT[] = "qt_msgboxex_icon_label";

// "編集(&E)" reads as "編集(E)"; "&&" is a literal ampersand.
QString without_access_keys(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype k = 0; k < text.size(); ++k) {
        // Skips the "&" and copies what follows without testing it, so "&Edit" gives "Edit" and
        // "A&&B" gives "A&B". An "&" at the very end has nothing to mark and is kept.
        if (text[k] == QLatin1Char('&') && k + 1 < text.size())
            ++k;
        out += text[k];
    }
    return out;
}

// A message box is an alert that blocks the rest of the program.
class BoxAccessible : public QAccessibleWidget {
  public:
    explicit BoxAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::AlertMessage) {}

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.modal = widget()->isModal();
        return s;
    }

    // The message is given as the description, leaving the name to the base class. The cast relies
    // on make_interface creating this class for QMessageBox objects and no others.
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description)
            return static_cast<QMessageBox*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

// A menu item. Its press action is queued: the handler may open a modal box,
// and the reader's call must be answered before that box's event loop runs.
class MenuItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
  public:
    MenuItemAccessible(QAction* action, QWidget* owner) : action_(action), owner_(owner) {}

    // The action and its owner can be destroyed in either order while a reader still holds this
    // interface. Methods such as state dereference both pointers, so this has to hold before they
    // are called.
    bool isValid() const override { return !action_.isNull() && !owner_.isNull(); }
    QObject* object() const override { return action_; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(owner_);
    }
    // The one possible child is the submenu itself; its entries are children of that QMenu's
    // interface, not of this one.
    int childCount() const override { return action_->menu() != nullptr ? 1 : 0; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 && action_->menu() != nullptr
                   ? QAccessible::queryAccessibleInterface(action_->menu())
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child != nullptr && action_->menu() != nullptr && child->object() == action_->menu()
                   ? 0
                   : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        QAccessibleInterface* submenu = child(0);
        return submenu != nullptr && submenu->rect().contains(x, y) ? submenu : nullptr;
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return without_access_keys(action_->text());
        if (t == QAccessible::Accelerator)
            return action_->shortcut().toString(QKeySequence::NativeText);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}

    // actionGeometry is relative to the owner, while readers expect screen coordinates: an item at
    // (10, 0) in a bar whose corner is at (200, 150) is reported at (210, 150).
    QRect rect() const override {
        QRect place;
        if (auto* bar = qobject_cast<QMenuBar*>(owner_))
            place = bar->actionGeometry(action_);
        else if (auto* menu = qobject_cast<QMenu*>(owner_))
            place = menu->actionGeometry(action_);
        return place.translated(owner_->mapToGlobal(QPoint(0, 0)));
    }

    QAccessible::Role role() const override {
        return action_->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }

    QAccessible::State state() const override {
        QAccessible::State s;
        // An item counts as invisible while the menu holding it is closed, even if the action
        // itself is set visible.
        s.invisible = !owner_->isVisible() || !action_->isVisible();
        s.disabled = action_->isSeparator() || !action_->isEnabled();
        s.checkable = action_->isCheckable();
        s.checked = action_->isChecked();
        // A QAction is no widget and cannot hold the keyboard focus, so the owner's active action
        // stands in for it.
        if (auto* bar = qobject_cast<QMenuBar*>(owner_))
            s.focused = bar->activeAction() == action_;
        else if (auto* menu = qobject_cast<QMenu*>(owner_))
            s.focused = menu->activeAction() == action_;
        s.hasPopup = action_->menu() != nullptr;
        return s;
    }

    // Qt finds actionNames and doAction through this call. The static_cast is needed because the
    // class has two bases: a plain this turned into void* would not point at the action part.
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    // An item offers one action, "show menu" or "press", by whether it has a submenu; doAction
    // tests the same condition, so the two must change together.
    QStringList actionNames() const override {
        if (action_->isSeparator())
            return {};
        return {action_->menu() != nullptr ? showMenuAction() : pressAction()};
    }

    void doAction(const QString& name) override {
        if (!action_->isEnabled())
            return;
        if (name == pressAction() && action_->menu() == nullptr) {
            // The action is the context object of the queued call, so Qt drops the call if the
            // action is destroyed before it runs.
            QMetaObject::invokeMethod(action_, &QAction::trigger, Qt::QueuedConnection);
        } else if (name == showMenuAction() && action_->menu() != nullptr) {
            // Works as a toggle: an open submenu is hidden, and a closed one is reached by making
            // its action the active one in the bar or menu that holds it.
            if (action_->menu()->isVisible())
                action_->menu()->hide();
            else if (auto* bar = qobject_cast<QMenuBar*>(owner_))
                bar->setActiveAction(action_);
            else if (auto* menu = qobject_cast<QMenu*>(owner_))
                menu->setActiveAction(action_);
        }
    }

    QStringList keyBindingsForAction(const QString& name) const override {
        if (name == pressAction() && !action_->shortcut().isEmpty())
            return {action_->shortcut().toString(QKeySequence::NativeText)};
        return {};
    }

  private:
    QPointer<QAction> action_;
    QPointer<QWidget> owner_;
};

// An action can be added to several objects, for instance to a window for its shortcut as well as
// to a menu. The first bar or menu among them is taken as the parent readers see; with none, the
// action gets no interface from here.
QWidget* menu_owner(QAction* action) {
    for (QObject* holder : action->associatedObjects())
        if (qobject_cast<QMenu*>(holder) != nullptr || qobject_cast<QMenuBar*>(holder) != nullptr)
            return static_cast<QWidget*>(holder);
    return nullptr;
}

// Qt calls this with the object's class name and, while it gets nullptr, with the names of its
// base classes in turn, so a subclass of QMessageBox is matched as well. Returning nullptr leaves
// the object to Qt's own interfaces; a returned one belongs to Qt.
QAccessibleInterface* make_interface(const QString& class_name, QObject* object) {
    if (class_name == QLatin1StringView("QAction")) {
        auto* action = static_cast<QAction*>(object);
        QWidget* owner = menu_owner(action);
        return owner != nullptr ? new MenuItemAccessible(action, owner) : nullptr;
    }
    // The cast to QWidget below is valid only after this test, since the factory is asked about
    // plain QObjects too.
    if (!object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    // Settings is a plain top-level widget, which readers would take for a filler.
    if (class_name == QLatin1StringView(frmOpt::staticMetaObject.className()))
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (class_name == QLatin1StringView("QMessageBox"))
        return new BoxAccessible(widget);
    // The class alone would turn other frames into separators, so the object name must match too.
    // It has to be set before Qt first asks, as Qt keeps the interface it is given.
    if (class_name == QLatin1StringView("QFrame") &&
        object->objectName() == QLatin1StringView(layout::ln0.name))
        return new QAccessibleWidget(widget, QAccessible::Separator);
    return nullptr;
}

} // namespace

void install_accessibility() { QAccessible::installFactory(make_interface); }

// The parts are looked up among the box's children, the icon by an object name internal to Qt; a
// part that is not found is left unnamed.
void name_box_parts(QMessageBox& box, BoxIcon icon) {
    if (auto* picture = box.findChild<QLabel*>(QLatin1StringView(BOX_ICON_OBJECT)))
        picture->setAccessibleName(QString::fromUtf8(box_icon_name(icon)));
    if (auto* buttons = box.findChild<QDialogButtonBox*>())
        buttons->setAccessibleName(QString::fromUtf8(layout::box_buttons_name));
}

void name_controls(QWidget& window) {
    for (QWidget* control : window.findChildren<QWidget*>()) {
        const QByteArray name = control->objectName().toLatin1();
        if (const char* spoken = layout::accessible_name(name.toStdString()))
            control->setAccessibleName(QString::fromUtf8(spoken));
    }
    for (QMenuBar* bar : window.findChildren<QMenuBar*>(Qt::FindDirectChildrenOnly))
        bar->setAccessibleName(QString::fromUtf8(layout::menu_bar_name));
    // A drop-down menu goes by the title it drops from.
    for (QMenu* menu : window.findChildren<QMenu*>())
        if (!menu->title().isEmpty())
            menu->setAccessibleName(without_access_keys(menu->title()));
    // A field is named by its label; the list a drop-down opens goes by it too.
    const auto defs = layout::settings_controls();
    // The table is walked whichever window is passed in: where no direct child has these names,
    // the lookups give nullptr and the entry is skipped.
    for (std::size_t index = 0; index < defs.size(); ++index) {
        const layout::SettingsControlDef* def = layout::field_label(index);
        if (def == nullptr)
            continue;
        auto* label =
            window.findChild<QLabel*>(QLatin1StringView(def->name), Qt::FindDirectChildrenOnly);
        QWidget* field = window.findChild<QWidget*>(QLatin1StringView(defs[index].name),
                                                    Qt::FindDirectChildrenOnly);
        if (label == nullptr || field == nullptr)
            continue;
        // Qt takes a field's accessible name from the label whose buddy it is. An access key in
        // the label's text will also move the focus to the field.
        label->setBuddy(field);
        // The drop-down list is a widget of its own that the buddy does not reach, so it gets a
        // copy of the label's text; a later change to the label does not carry over.
        if (auto* list = qobject_cast<QComboBox*>(field))
            list->view()->setAccessibleName(without_access_keys(label->text()));
    }
}

} // namespace quibo
