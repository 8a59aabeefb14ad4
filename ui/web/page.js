// The page's side of the web front end: it draws what the C++ windows ask
// for and forwards clicks to them; every behaviour is the program's.
//
// The page, as tests and styles see it (ids are the controls' names):
//   #desk                      every window; scaled as a whole on narrow screens
//                              and phones (touch, under 600 CSS pixels wide)
//   .window#frmCalc, #frmOpt   a window: .title (its caption only), then for the
//                              calculator .menubar[role=menubar], then .client
//   .client                    the controls, placed in CSS pixels (twips / 15)
//   button#cmd7 ... #cmdOK     keys and buttons; data-face / data-ink hold their
//                              colours as #rrggbb
//   input#txt0, input#txtKeta  text boxes; select#cboF the drop-down
//   input#chk1..3              check boxes, captions in label[for=chkN]
//   div#lblM, #lblF ...        labels; div#ln0[role=separator] the line
//   [role=menuitem]#MnuEdit    a menu on the bar, aria-haspopup, aria-expanded;
//     [role=menu]#MnuEdit-menu its popup (hidden while closed), holding
//     [role=menuitem]#MnuCopy  items; [role=menuitemcheckbox][aria-checked] for
//                              ticked ones; [role=separator]#MnuKugiri1
//   #Mnuopt                    a command on the bar itself
//   Captions show their access key as <u>X</u> after the "&" is removed.
//   #msgbox[role=alertdialog][aria-modal=true]  an open message box, in
//     #boxlayer (covering the page; #desk is inert meanwhile): .title#msgbox-title,
//     #msgbox-icon[data-icon=none|error|warning|question], #msgbox-text (lines
//     as "\n"), buttons #msgbox-ok, or #msgbox-yes then #msgbox-no.
//   Ready: #frmCalc exists; the program builds it whole in one task, with
//   #txt0 focused.
//   The ending: #desk is emptied and body gets class "ended"; the title stays.
mergeInto(LibraryManager.library, {
  $Page__postset: 'Page.start();',
  $Page: {
    ended: false,
    top: 1, // the next window's stacking order
    scale: 1,
    menu: null, // the selected menu: {bar, item, back, open}; back has the focus after
    desk: null,

    start: function () {
      Page.desk = document.getElementById('desk');
      addEventListener('resize', Page.fit);
      document.addEventListener('keydown', Page.keydown, true);
      document.addEventListener('keyup', Page.keyup, true);
      document.addEventListener('pointerdown', function (e) {
        if (Page.menu && !e.target.closest('[role=menubar]')) Page.closeMenu(false);
      }, true);
      Page.fit();
    },

    // A window is laid out at 1 CSS pixel to 15 twips; on a screen narrower
    // than the calculator, or a phone's, the whole desk is scaled to fit it.
    px: function (twips) { return twips / 15 + 'px'; },
    fit: function () {
      var calc = document.getElementById('frmCalc');
      if (!calc && Page.scale === 1) return;
      // The calculator with the same margin on its right as on its left.
      var need = calc ? 2 * Math.max(calc.offsetLeft, 0) + calc.offsetWidth : 0;
      var width = document.documentElement.clientWidth;
      // A phone (touch, a narrow screen) shows it as wide as the screen.
      var phone = matchMedia('(pointer: coarse)').matches && width < 600;
      var narrow = need > 0 && (width < need || phone);
      Page.scale = narrow ? Math.floor(width / need * 1000) / 1000 : 1;
      Page.desk.style.transform = narrow ? 'scale(' + Page.scale + ')' : '';
    },

    el: function (name) { return document.getElementById(name); },
    hex: function (colour) {
      var r = colour & 255, g = (colour >> 8) & 255, b = (colour >> 16) & 255;
      return '#' + ((1 << 24) | (r << 16) | (g << 8) | b).toString(16).slice(1);
    },
    // A caption with "&X" as text with <u>X</u>; returns the access key.
    caption: function (node, text) {
      node.textContent = '';
      var at = text.search(/&[^&]/);
      if (at < 0) { node.textContent = text; return ''; }
      node.append(text.slice(0, at));
      var u = document.createElement('u');
      u.textContent = text[at + 1];
      node.append(u, text.slice(at + 2));
      return text[at + 1].toUpperCase();
    },
    place: function (node, left, top, width, height) {
      node.style.left = Page.px(left);
      node.style.top = Page.px(top);
      node.style.width = Page.px(width);
      node.style.height = Page.px(height);
    },
    font: function (node, points, bold) {
      node.style.fontSize = points + 'pt';
      if (bold) node.style.fontWeight = 'bold';
    },
    control: function (window, tag, name, className) {
      var node = document.createElement(tag);
      node.id = name;
      if (className) node.className = className;
      Page.el(window + '-client').append(node);
      return node;
    },
    front: function (win) {
      win.style.zIndex = String(Page.top++);
    },
    refocus: function (win) {
      var last = win.lastFocus;
      if (last && win.contains(last) && !last.closest('.menubar')) last.focus();
    },

    window: function (name, caption, left, top, width, height, placed, sizable) {
      var win = document.createElement('section');
      win.id = name;
      win.className = 'window' + (sizable ? ' sizable' : '');
      win.setAttribute('role', 'dialog');
      win.setAttribute('aria-labelledby', name + '-title');
      var title = document.createElement('div');
      title.className = 'title';
      title.id = name + '-title';
      title.textContent = caption;
      var client = document.createElement('div');
      client.className = 'client';
      client.id = name + '-client';
      client.style.width = Page.px(width);
      client.style.height = Page.px(height);
      win.append(title, client);
      // Each window keeps its focused control, which has the focus again
      // when the window is clicked or shown.
      win.addEventListener('focusin', function (e) {
        if (!e.target.closest('.menubar')) win.lastFocus = e.target;
      });
      win.addEventListener('pointerdown', function (e) {
        Page.front(win);
        if (!win.contains(document.activeElement) && !e.target.closest('.client, .menubar'))
          Page.refocus(win);
      });
      // A click on the frame, a label or the menus leaves the focus where it is.
      win.addEventListener('mousedown', function (e) {
        if (!e.target.closest('input, button, select, label')) e.preventDefault();
      });
      Page.drag(win, title);
      Page.desk.append(win);
      if (placed) {
        win.dataset.left = String(left);
        win.dataset.top = String(top);
      }
      Page.front(win);
      Page.unsettled.push(win);
      if (Page.unsettled.length === 1) queueMicrotask(Page.settle);
    },
    // A window is placed once it is built, in one layout of the page: when
    // it is first activated, or at the latest before the next frame.
    unsettled: [],
    settle: function () {
      var wins = Page.unsettled;
      Page.unsettled = [];
      wins.forEach(function (win) {
        if (!document.contains(win)) return;
        if (win.dataset.left) Page.anchor(win);
        else Page.placeNew(win);
      });
      if (wins.length > 0) Page.fit();
    },
    // A window with a stored place: its client area's origin there, the
    // frame, title and menu bar above and left of it.
    anchor: function (win) {
      var client = Page.el(win.id + '-client');
      win.style.left = '0px';
      win.style.top = '0px';
      var origin = client.getBoundingClientRect(), box = win.getBoundingClientRect();
      win.style.left = (win.dataset.left / 15 - (origin.left - box.left) / Page.scale) + 'px';
      win.style.top = (win.dataset.top / 15 - (origin.top - box.top) / Page.scale) + 'px';
    },
    // Where the page puts a window of its own choosing: beside the
    // calculator when the page is wide enough, else below it.
    placeNew: function (win) {
      var calc = Page.el('frmCalc');
      var x = 8, y = 8;
      if (calc) {
        var right = calc.offsetLeft + calc.offsetWidth + 8;
        if ((right + win.offsetWidth) * Page.scale <= innerWidth) {
          x = right; y = calc.offsetTop;
        } else {
          x = calc.offsetLeft; y = calc.offsetTop + calc.offsetHeight + 8;
        }
      }
      win.style.left = x + 'px';
      win.style.top = y + 'px';
    },
    // A window moves with its title bar. A box lies outside the desk, placed
    // in the page's own pixels, so it follows the pointer one to one.
    drag: function (win, bar) {
      bar.addEventListener('pointerdown', function (e) {
        if (e.button !== 0) return;
        var x = e.clientX, y = e.clientY, left = win.offsetLeft, top = win.offsetTop;
        var scale = Page.desk.contains(win) ? Page.scale : 1;
        bar.setPointerCapture(e.pointerId);
        function move(m) {
          win.style.left = left + (m.clientX - x) / scale + 'px';
          win.style.top = top + (m.clientY - y) / scale + 'px';
        }
        function stop() {
          bar.removeEventListener('pointermove', move);
          bar.removeEventListener('pointerup', stop);
          bar.removeEventListener('pointercancel', stop);
        }
        bar.addEventListener('pointermove', move);
        bar.addEventListener('pointerup', stop);
        bar.addEventListener('pointercancel', stop);
        e.preventDefault();
      });
    },

    // The letter of an access key, whatever the keyboard layout makes of it.
    letter: function (e) {
      return e.code && e.code.indexOf('Key') === 0 ? e.code.slice(3) : e.key.toUpperCase();
    },

    // Clicks reach the program only while no box is open and before the ending:
    // while a handler waits in a box its stack is unwound by Asyncify, and the
    // module must not be entered again until the box's answer resumes it.
    send: function (fn) {
      if (Page.ended || document.getElementById('msgbox')) return;
      fn();
    },

    // Tab and Shift+Tab walk the window's own tab stops, round and round.
    tab: function (e) {
      var win = e.target.closest && e.target.closest('.window');
      if (!win) return;
      var stops = Array.prototype.filter.call(
        win.querySelectorAll('.client input, .client button, .client select'),
        function (n) { return !n.disabled; });
      if (stops.length === 0) return;
      var at = stops.indexOf(e.target);
      var next = at < 0 ? 0 : (at + (e.shiftKey ? stops.length - 1 : 1)) % stops.length;
      stops[next].focus();
      e.preventDefault();
    },

    keydown: function (e) {
      Page.altAlone = e.key === 'Alt' && !Page.menu;
      if (Page.ended) { e.preventDefault(); return; }
      if (document.getElementById('msgbox')) { Page.boxKey(e); return; }
      if (Page.menu) { Page.menuKey(e); return; }
      if (e.key === 'Tab' && !e.altKey && !e.ctrlKey) { Page.tab(e); return; }
      if (e.key === 'Alt') return;
      var calc = Page.el('frmCalc');
      var inCalc = calc && !calc.hidden &&
        (calc.contains(e.target) || e.target === document.body);
      if (!inCalc) return;
      if (e.key === 'F10' && !e.altKey && !e.ctrlKey && !e.shiftKey && !e.metaKey) {
        e.preventDefault();
        Page.selectBar(calc);
        return;
      }
      var letter = Page.letter(e);
      // The menu's shortcuts come before the display, which would copy and paste.
      if (e.ctrlKey && !e.altKey && !e.shiftKey && !e.metaKey) {
        var item = calc.querySelector('[data-ctrl="' + letter + '"]');
        if (item) {
          e.preventDefault();
          e.stopPropagation();
          Page.send(item.run);
        }
        return;
      }
      if (e.altKey && !e.ctrlKey && !e.metaKey) {
        var menu = calc.querySelector('.menubar > .menu > [data-key="' + letter + '"]');
        if (menu) {
          e.preventDefault();
          Page.openMenu(menu, true);
        }
      }
    },
    keyup: function (e) {
      // Alt pressed and let go alone selects the menu bar, as F10 does.
      if (e.key === 'Alt' && Page.altAlone && !Page.ended && !document.getElementById('msgbox')) {
        Page.altAlone = false;
        var calc = Page.el('frmCalc');
        if (calc && !calc.hidden && (calc.contains(e.target) || e.target === document.body)) {
          e.preventDefault();
          Page.selectBar(calc);
        }
      }
    },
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
      Page.send(item.run);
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
      if (e.key === 'Escape' && m.open) {
        if (m.item) m.item.classList.remove('selected');
        popup.hidden = true;
        m.bar.setAttribute('aria-expanded', 'false');
        m.item = null;
        m.open = false;
        m.bar.focus();
        return;
      }
      if (e.key === 'Escape' || e.key === 'Alt' || e.key === 'Tab') { Page.closeMenu(true); return; }
      if (e.key === 'ArrowLeft' || e.key === 'ArrowRight') {
        var next = bars[(at + (e.key === 'ArrowLeft' ? bars.length - 1 : 1)) % bars.length];
        if (m.open) Page.openMenu(next, true);
        else { m.bar.classList.remove('selected'); m.bar = next; next.classList.add('selected'); next.focus(); }
        return;
      }
      if (e.key === 'ArrowDown' || e.key === 'ArrowUp') {
        if (!m.open) { if (popup) Page.openMenu(m.bar, true); return; }
        var i = items.indexOf(m.item);
        var step = e.key === 'ArrowUp' ? items.length - 1 : 1;
        Page.selectItem(items[i < 0 ? 0 : (i + step) % items.length]);
        return;
      }
      if (e.key === 'Enter' || e.key === ' ') {
        if (m.item) Page.choose(m.item);
        else if (!popup) Page.choose(m.bar);
        else Page.openMenu(m.bar, true);
        return;
      }
      var letter = Page.letter(e);
      var pool = m.open ? items : bars;
      for (var k = 0; k < pool.length; k++) {
        if (pool[k].dataset.key === letter) {
          if (m.open) Page.choose(pool[k]);
          else Page.openMenu(pool[k], true);
          return;
        }
      }
    },

    menu_: function (window, name, caption, run, command) {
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
      var key = Page.caption(item, caption);
      if (key) item.dataset.key = key;
      holder.append(item);
      if (command) {
        item.run = run;
        item.addEventListener('click', function () { Page.choose(item); });
      } else {
        item.setAttribute('aria-haspopup', 'menu');
        item.setAttribute('aria-expanded', 'false');
        var popup = document.createElement('div');
        popup.id = name + '-menu';
        popup.className = 'popup';
        popup.hidden = true;
        popup.setAttribute('role', 'menu');
        popup.setAttribute('aria-labelledby', name);
        holder.append(popup);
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
      bar.append(holder);
    },
    item_: function (menu, name, caption, ctrl, checked, run) {
      var popup = Page.el(menu + '-menu');
      var item = document.createElement('div');
      item.id = name;
      if (caption === null) {
        item.className = 'separator';
        item.setAttribute('role', 'separator');
        popup.append(item);
        return;
      }
      item.tabIndex = -1;
      item.setAttribute('role', checked ? 'menuitemcheckbox' : 'menuitem');
      if (checked) item.setAttribute('aria-checked', 'true');
      var mark = document.createElement('span');
      mark.className = 'mark';
      var text = document.createElement('span');
      text.className = 'text';
      var key = Page.caption(text, caption);
      if (key) item.dataset.key = key;
      var shortcut = document.createElement('span');
      shortcut.className = 'shortcut';
      if (ctrl) {
        shortcut.textContent = 'Ctrl+' + ctrl;
        item.dataset.ctrl = ctrl;
        item.setAttribute('aria-keyshortcuts', 'Control+' + ctrl);
      }
      item.append(mark, text, shortcut);
      item.run = run;
      item.addEventListener('click', function () { Page.choose(item); });
      item.addEventListener('pointerenter', function () { Page.selectItem(item); });
      popup.append(item);
    },

    // Message boxes: modal for the whole page; resolves with the index of
    // the button pressed.
    box: function (text, title, icon, iconName, first, second) {
      return new Promise(function (resolve) {
        var back = document.activeElement;
        var layer = document.createElement('div');
        layer.id = 'boxlayer';
        var box = document.createElement('div');
        box.id = 'msgbox';
        box.className = 'window box';
        box.setAttribute('role', 'alertdialog');
        box.setAttribute('aria-modal', 'true');
        box.setAttribute('aria-labelledby', 'msgbox-title');
        box.setAttribute('aria-describedby', 'msgbox-text');
        var bar = document.createElement('div');
        bar.className = 'title';
        bar.id = 'msgbox-title';
        bar.textContent = title;
        var body = document.createElement('div');
        body.className = 'body';
        var picture = document.createElement('div');
        picture.id = 'msgbox-icon';
        var kind = ['none', 'error', 'warning', 'question'][icon] || 'none';
        picture.dataset.icon = kind;
        picture.className = 'icon ' + kind;
        if (kind !== 'none') {
          picture.setAttribute('role', 'img');
          picture.setAttribute('aria-label', iconName);
          picture.textContent = { error: '\u00d7', warning: '!', question: '?' }[kind];
        }
        var words = document.createElement('div');
        words.id = 'msgbox-text';
        words.className = 'text';
        words.textContent = text;
        body.append(picture, words);
        var row = document.createElement('div');
        row.className = 'buttons';
        var captions = second === null ? [first] : [first, second];
        var ids = second === null ? ['msgbox-ok'] : ['msgbox-yes', 'msgbox-no'];
        var buttons = captions.map(function (caption, index) {
          var b = document.createElement('button');
          b.type = 'button';
          b.id = ids[index];
          var key = Page.caption(b, caption);
          if (key) { b.dataset.key = key; b.setAttribute('aria-keyshortcuts', key); }
          b.addEventListener('click', function () { answer(index); });
          row.append(b);
          return b;
        });
        box.append(bar, body, row);
        layer.append(box);
        Page.desk.inert = true;
        document.body.append(layer);
        // Centred on the page, at the desk's scale.
        var width = document.documentElement.clientWidth, height = document.documentElement.clientHeight;
        if (Page.scale !== 1) box.style.transform = 'scale(' + Page.scale + ')';
        box.style.left = Math.max(0, Math.round((width - box.offsetWidth * Page.scale) / 2)) + 'px';
        box.style.top = Math.max(0, Math.round((height - box.offsetHeight * Page.scale) / 2)) + 'px';
        Page.drag(box, bar);
        buttons[0].focus();
        Page.answerBox = function (index) { answer(index); };
        function answer(index) {
          Page.answerBox = null;
          layer.remove();
          Page.desk.inert = false;
          if (back && back.focus && document.contains(back)) back.focus();
          resolve(index);
        }
      });
    },
    boxKey: function (e) {
      var box = document.getElementById('msgbox');
      var buttons = Array.prototype.slice.call(box.querySelectorAll('button'));
      var letter = Page.letter(e);
      var at = buttons.indexOf(document.activeElement);
      if (e.key === 'Tab' || e.key === 'ArrowLeft' || e.key === 'ArrowRight') {
        var step = e.shiftKey || e.key === 'ArrowLeft' ? buttons.length - 1 : 1;
        buttons[at < 0 ? 0 : (at + step) % buttons.length].focus();
        e.preventDefault();
        return;
      }
      if (e.key === 'Enter') {
        e.preventDefault();
        Page.answerBox(at < 0 ? 0 : at);
        return;
      }
      // Escape answers a box with one button; Yes and No need a choice.
      if (e.key === 'Escape' && buttons.length === 1) {
        e.preventDefault();
        Page.answerBox(0);
        return;
      }
      for (var i = 0; i < buttons.length; i++) {
        if (!e.ctrlKey && !e.metaKey && buttons[i].dataset.key === letter) {
          e.preventDefault();
          Page.answerBox(i);
          return;
        }
      }
      if (e.key !== ' ') e.preventDefault();
    },

    end: function () {
      Page.ended = true;
      Page.closeMenu(false);
      Page.desk.textContent = '';
      document.body.classList.add('ended');
    },
  },

  page_window__deps: ['$Page'],
  page_window: function (name, caption, left, top, width, height, placed, sizable) {
    Page.window(UTF8ToString(name), UTF8ToString(caption), left, top, width, height, placed, sizable);
  },
  page_text_box__deps: ['$Page'],
  page_text_box: function (window, name, text, left, top, width, height, points, right, label, labelledBy) {
    var node = Page.control(UTF8ToString(window), 'input', UTF8ToString(name), right ? 'textbox right' : 'textbox');
    node.type = 'text';
    node.value = UTF8ToString(text);
    node.spellcheck = false;
    node.autocomplete = 'off';
    if (label) node.setAttribute('aria-label', UTF8ToString(label));
    if (labelledBy) node.setAttribute('aria-labelledby', UTF8ToString(labelledBy));
    Page.place(node, left, top, width, height);
    Page.font(node, points, false);
  },
  page_label__deps: ['$Page'],
  page_label: function (window, name, text, left, top, width, height, points, bordered, centred, label) {
    var node = Page.control(UTF8ToString(window), 'div', UTF8ToString(name),
      'label' + (bordered ? ' bordered' : '') + (centred ? ' centred' : ''));
    node.textContent = UTF8ToString(text);
    if (label) {
      node.setAttribute('role', 'status');
      node.setAttribute('aria-label', UTF8ToString(label));
    }
    Page.place(node, left, top, width, height);
    Page.font(node, points, false);
  },
  page_key__deps: ['$Page', 'quibo_key'],
  page_key: function (window, name, caption, left, top, width, height, points, bold, target, index) {
    var node = Page.control(UTF8ToString(window), 'button', UTF8ToString(name), 'key');
    node.type = 'button';
    node.textContent = UTF8ToString(caption);
    Page.place(node, left, top, width, height);
    Page.font(node, points, bold);
    node.addEventListener('click', function () {
      Page.send(function () { _quibo_key(target, index); });
    });
  },
  page_check_box__deps: ['$Page'],
  page_check_box: function (window, name, caption, left, top, width, height, points) {
    var id = UTF8ToString(name);
    var holder = Page.control(UTF8ToString(window), 'div', id + '-box', 'checkbox');
    var box = document.createElement('input');
    box.type = 'checkbox';
    box.id = id;
    var label = document.createElement('label');
    label.htmlFor = id;
    label.textContent = UTF8ToString(caption);
    holder.append(box, label);
    Page.place(holder, left, top, width, height);
    Page.font(holder, points, false);
  },
  page_drop_down__deps: ['$Page'],
  page_drop_down: function (window, name, left, top, width, height, points, labelledBy) {
    var node = Page.control(UTF8ToString(window), 'select', UTF8ToString(name), 'dropdown');
    if (labelledBy) node.setAttribute('aria-labelledby', UTF8ToString(labelledBy));
    Page.place(node, left, top, width, height);
    Page.font(node, points, false);
  },
  page_line__deps: ['$Page'],
  page_line: function (window, name, x1, y1, x2, y2, label) {
    var node = Page.control(UTF8ToString(window), 'div', UTF8ToString(name), 'line');
    node.setAttribute('role', 'separator');
    if (label) node.setAttribute('aria-label', UTF8ToString(label));
    Page.place(node, x1, y1, Math.max(x2 - x1, 15), Math.max(y2 - y1, 15));
  },
  page_menu__deps: ['$Page', 'quibo_menu'],
  page_menu: function (window, name, caption, target, menu, command) {
    Page.menu_(UTF8ToString(window), UTF8ToString(name), UTF8ToString(caption),
      function () { _quibo_menu(target, menu, -1); }, command);
  },
  page_menu_item__deps: ['$Page', 'quibo_menu'],
  page_menu_item: function (menuName, name, caption, ctrl, checked, target, menu, item) {
    Page.item_(UTF8ToString(menuName), UTF8ToString(name), caption ? UTF8ToString(caption) : null,
      ctrl ? String.fromCharCode(ctrl) : '', checked,
      function () { _quibo_menu(target, menu, item); });
  },

  page_set_text__deps: ['$Page'],
  page_set_text: function (name, text) {
    var node = Page.el(UTF8ToString(name));
    if (!node) return;
    var value = UTF8ToString(text);
    if (node.type === 'checkbox') node.labels[0].textContent = value;
    else if (node.tagName === 'INPUT') node.value = value;
    else node.textContent = value;
  },
  page_text__deps: ['$Page', 'malloc'],
  page_text: function (name) {
    var node = Page.el(UTF8ToString(name));
    var value = !node ? '' : node.type === 'checkbox' ? node.labels[0].textContent
      : node.tagName === 'INPUT' ? node.value : node.textContent;
    var size = lengthBytesUTF8(value) + 1;
    var text = _malloc(size);
    stringToUTF8(value, text, size);
    return text;
  },
  page_set_face__deps: ['$Page'],
  page_set_face: function (name, face, ink) {
    var node = Page.el(UTF8ToString(name));
    node.dataset.face = Page.hex(face);
    node.dataset.ink = Page.hex(ink);
    node.style.backgroundColor = node.dataset.face;
    node.style.color = node.dataset.ink;
  },
  page_checked__deps: ['$Page'],
  page_checked: function (name) {
    var node = Page.el(UTF8ToString(name));
    return node && node.checked ? 1 : 0;
  },
  page_add_option__deps: ['$Page'],
  page_add_option: function (name, text) {
    var option = document.createElement('option');
    option.textContent = UTF8ToString(text);
    Page.el(UTF8ToString(name)).append(option);
  },
  page_clear_choice__deps: ['$Page'],
  page_clear_choice: function (name) { Page.el(UTF8ToString(name)).selectedIndex = -1; },
  page_show_window__deps: ['$Page'],
  page_show_window: function (name, shown) {
    var win = Page.el(UTF8ToString(name));
    win.hidden = !shown;
    if (shown && (!document.activeElement || document.activeElement === document.body)) Page.refocus(win);
  },
  page_activate__deps: ['$Page'],
  page_activate: function (name, control) {
    var win = Page.el(UTF8ToString(name));
    Page.settle();
    Page.front(win);
    if (control) Page.el(UTF8ToString(control)).focus();
  },
  page_remove_window__deps: ['$Page'],
  page_remove_window: function (name) {
    var win = Page.el(UTF8ToString(name));
    if (win) win.remove();
  },
  page_end__deps: ['$Page'],
  page_end: function () { Page.end(); },
});
