// The menu bar and its popups, by mouse and by keys; part of Page (page.js).
mergeInto(LibraryManager.library, {
  $PageMenus__deps: ['quibo_access_key_menu', 'quibo_access_key_item'],
  $PageMenus: {
    menu: null, // the selected menu: {bar, item, back, open}; back has the focus after

    // The bar's first menu selected, its popup closed; the keys go to the bar.
    selectBar: function (win) {
      var first = win.querySelector('.menubar > .menu > [role=menuitem]');
      Page.menu = { bar: first, item: null, back: document.activeElement, open: false };
      first.classList.add('selected');
      first.focus();
    },

    // Menus.
    menuOf: function (node) { return node.closest('.menubar'); },
    barItems: function (bar) {
      return Array.prototype.slice.call(bar.querySelectorAll('.menubar > .menu > [role=menuitem]'));
    },
    popupItems: function (popup) {
      return Array.prototype.slice.call(popup.querySelectorAll('[role=menuitem], [role=menuitemcheckbox]'));
    },
    openMenu: function (barItem, withKeys) {
      var back = Page.menu ? Page.menu.back : document.activeElement;
      if (Page.menu) Page.closeMenu(false);
      var popup = Page.el(barItem.id + '-menu');
      barItem.classList.add('selected');
      Page.menu = { bar: barItem, item: null, back: back, open: !!popup };
      if (!popup) {
        barItem.focus();
        return;
      }
      barItem.setAttribute('aria-expanded', 'true');
      popup.hidden = false;
      if (withKeys) Page.selectItem(Page.popupItems(popup)[0]);
      else barItem.focus();
    },
    selectItem: function (item) {
      if (!Page.menu) return;
      if (Page.menu.item) Page.menu.item.classList.remove('selected');
      Page.menu.item = item || null;
      if (item) { item.classList.add('selected'); item.focus(); }
    },
    closeMenu: function (restore) {
      var m = Page.menu;
      if (!m) return;
      Page.menu = null;
      m.bar.classList.remove('selected');
      if (m.item) m.item.classList.remove('selected');
      var popup = Page.el(m.bar.id + '-menu');
      if (popup) { popup.hidden = true; m.bar.setAttribute('aria-expanded', 'false'); }
      if (restore && m.back && m.back.focus) m.back.focus();
    },
    choose: function (item) {
      Page.closeMenu(true);
      item.run();
    },
    menuKey: function (e) {
      var m = Page.menu;
      var bars = Page.barItems(Page.menuOf(m.bar));
      var popup = Page.el(m.bar.id + '-menu');
      var items = popup && m.open ? Page.popupItems(popup) : [];
      var at = bars.indexOf(m.bar);
      e.preventDefault();
      e.stopPropagation();
      // Escape closes an open popup and leaves its menu selected; then the bar.
      if (Page.key(e) === 'Escape' && m.open) {
        if (m.item) m.item.classList.remove('selected');
        popup.hidden = true;
        m.bar.setAttribute('aria-expanded', 'false');
        m.item = null;
        m.open = false;
        m.bar.focus();
        return;
      }
      if (Page.key(e) === 'Escape' || Page.key(e) === 'Alt' || Page.key(e) === 'Tab') { Page.closeMenu(true); return; }
      if (Page.key(e) === 'ArrowLeft' || Page.key(e) === 'ArrowRight') {
        var next = bars[(at + (Page.key(e) === 'ArrowLeft' ? bars.length - 1 : 1)) % bars.length];
        if (m.open) Page.openMenu(next, true);
        else { m.bar.classList.remove('selected'); m.bar = next; next.classList.add('selected'); next.focus(); }
        return;
      }
      if (Page.key(e) === 'ArrowDown' || Page.key(e) === 'ArrowUp') {
        if (!m.open) { if (popup) Page.openMenu(m.bar, true); return; }
        var i = items.indexOf(m.item);
        var step = Page.key(e) === 'ArrowUp' ? items.length - 1 : 1;
        Page.selectItem(items[i < 0 ? 0 : (i + step) % items.length]);
        return;
      }
      if (Page.key(e) === 'Enter' || Page.key(e) === ' ') {
        if (m.item) Page.choose(m.item);
        else if (!popup) Page.choose(m.bar);
        else Page.openMenu(m.bar, true);
        return;
      }
      var k = Page.keyPress(e);
      if (m.open) {
        var item = _quibo_access_key_item(m.bar.place, k[0], k[1], k[2]);
        if (item >= 0) Page.choose(m.bar.items[item]);
        return;
      }
      // On the selected bar a letter alone opens its menu, as with Alt.
      var menu = _quibo_access_key_menu(k[0], k[1], k[2] | 4);
      if (menu >= 0) Page.openMenu(m.bar.closest('.window').menus[menu], true);
    },

    // A window's menus and their items by their places in its table, which
    // the rules in ui/ give: win.menus[menu].items[item]. A menu or item the
    // page's markup already holds is taken over as it stands; any other is made.
    menu_: function (window, name, caption, place, run, command) {
      var item = Page.el(name) || Page.makeMenu(window, name, caption, command);
      item.place = place;
      item.items = [];
      var win = Page.el(window);
      win.menus = win.menus || [];
      win.menus[place] = item;
      if (command) {
        item.run = run;
        item.addEventListener('click', function () { Page.choose(item); });
      } else {
        item.addEventListener('click', function () {
          if (Page.menu && Page.menu.bar === item && Page.menu.open) Page.closeMenu(true);
          else Page.openMenu(item, false);
        });
      }
      item.addEventListener('pointerenter', function () {
        if (Page.menu && Page.menu.open && Page.menu.bar !== item) {
          if (command) {
            Page.closeMenu(false);
          } else Page.openMenu(item, false);
        }
      });
    },
    makeMenu: function (window, name, caption, command) {
      var bar = Page.el(window + '-menubar');
      if (!bar) {
        bar = document.createElement('div');
        bar.className = 'menubar';
        bar.id = window + '-menubar';
        bar.setAttribute('role', 'menubar');
        var win = Page.el(window);
        win.insertBefore(bar, Page.el(window + '-client'));
      }
      var holder = document.createElement('div');
      holder.className = 'menu';
      var item = document.createElement('div');
      item.id = name;
      item.tabIndex = -1;
      item.setAttribute('role', 'menuitem');
      Page.caption(item, caption);
      holder.append(item);
      if (!command) {
        item.setAttribute('aria-haspopup', 'menu');
        item.setAttribute('aria-expanded', 'false');
        var popup = document.createElement('div');
        popup.id = name + '-menu';
        popup.className = 'popup';
        popup.hidden = true;
        popup.setAttribute('role', 'menu');
        popup.setAttribute('aria-labelledby', name);
        holder.append(popup);
      }
      bar.append(holder);
      return item;
    },
    item_: function (menu, name, caption, place, ctrl, checked, run) {
      var item = Page.el(name) || Page.makeItem(menu, name, caption, ctrl, checked);
      Page.el(menu).items[place] = item;
      if (caption === null) return;
      item.run = run;
      item.addEventListener('click', function () { Page.choose(item); });
      item.addEventListener('pointerenter', function () { Page.selectItem(item); });
    },
    makeItem: function (menu, name, caption, ctrl, checked) {
      var popup = Page.el(menu + '-menu');
      var item = document.createElement('div');
      item.id = name;
      if (caption === null) {
        item.className = 'separator';
        item.setAttribute('role', 'separator');
        popup.append(item);
        return item;
      }
      item.tabIndex = -1;
      item.setAttribute('role', checked ? 'menuitemcheckbox' : 'menuitem');
      if (checked) item.setAttribute('aria-checked', 'true');
      var mark = document.createElement('span');
      mark.className = 'mark';
      var text = document.createElement('span');
      text.className = 'text';
      Page.caption(text, caption);
      var shortcut = document.createElement('span');
      shortcut.className = 'shortcut';
      if (ctrl) {
        shortcut.textContent = 'Ctrl+' + ctrl;
        item.setAttribute('aria-keyshortcuts', 'Control+' + ctrl);
      }
      item.append(mark, text, shortcut);
      popup.append(item);
      return item;
    },
  },

  page_menu__deps: ['$Page', 'quibo_menu'],
  page_menu: function (window, name, caption, target, menu, command) {
    Page.menu_(UTF8ToString(window), UTF8ToString(name), UTF8ToString(caption), menu,
      function () { _quibo_menu(target, menu, -1); }, command);
  },
  page_menu_item__deps: ['$Page', 'quibo_menu'],
  page_menu_item: function (menuName, name, caption, ctrl, checked, target, menu, item) {
    Page.item_(UTF8ToString(menuName), UTF8ToString(name), caption ? UTF8ToString(caption) : null, item,
      ctrl ? String.fromCharCode(ctrl) : '', checked,
      function () { _quibo_menu(target, menu, item); });
  },
});
