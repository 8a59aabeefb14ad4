// The page's side of the web front end: it draws what the C++ windows ask
// for and forwards clicks to them; every behaviour is the program's. What the
// page holds, as tests and styles see it, is described in docs/architecture.md
// ("The web front end").
//
// One object, Page, made of this file's start, fit and keys and of
// page_windows.js, page_menus.js and page_boxes.js, each linked as a library of
// its own.
mergeInto(LibraryManager.library, {
  $Page__deps: ['$PageWindows', '$PageMenus', '$PageBoxes', 'quibo_shortcut_menu', 'quibo_shortcut_item',
    'quibo_access_key_menu'],
  $Page__postset: 'Object.assign(Page, PageWindows, PageMenus, PageBoxes); Page.start();'
    + ' addOnInit(function () { Page.running = true; });',
  $Page: {
    ended: false,
    scale: 1,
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

    // A click on the markup's picture before the program had the window was
    // held by the page's own script (quiboHold); once the program has taken
    // the window over and set it up, each is delivered to the control it
    // hit, in the order they came: as soon as main has returned (a microtask
    // of the task that runs it), before the next frame.
    live: false,
    deliverHeld: function () {
      if (Page.live) return;
      Page.live = true;
      queueMicrotask(function () {
        quiboHold.stop().forEach(function (node) { if (document.contains(node)) node.click(); });
      });
    },

    // A window is laid out at 1 CSS pixel to 15 twips; on a screen narrower
    // than the windows, or a phone's, the whole desk is scaled to fit them,
    // by the page's own quiboFit, which has fitted the calculator in its
    // markup before the first paint.
    px: function (twips) { return twips / 15 + 'px'; },
    fit: function () {
      if (!Page.el('frmCalc') && Page.scale === 1) return;
      Page.scale = quiboFit();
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

    // A key press as the rules in ui/ take it (key_press.h): [KeyName, character,
    // modifier bits]. A letter is the key's own, whatever the keyboard layout
    // makes of it. The rules are the module's functions, answered even while a
    // handler waits in a box: they never wait themselves.
    keyNames: { Enter: 1, Escape: 2, Tab: 3, ' ': 4, ArrowLeft: 5, ArrowRight: 6, ArrowUp: 7, ArrowDown: 8 },
    // The key's name; WebKitGTK names Shift+Tab (GTK's ISO_Left_Tab)
    // "Unidentified", while its code still says which key it is.
    key: function (e) {
      if (e.key !== 'Unidentified') return e.key;
      if (e.code === 'Space') return ' ';
      return Page.keyNames[e.code] ? e.code : e.key;
    },
    keyPress: function (e) {
      var key = Page.key(e), name = Page.keyNames[key] || 0, character = 0;
      if (!name && typeof key === 'string' && Array.from(key).length === 1) {
        name = 9;
        character = e.code && /^Key[A-Z]$/.test(e.code) ? e.code.charCodeAt(3) : key.codePointAt(0);
      }
      var modifiers = (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0) | (e.metaKey ? 8 : 0);
      return [name, character, modifiers];
    },

    // Keys pressed while the calculator is only the markup's picture go
    // nowhere: the program is not there to take them.
    running: false,
    keydown: function (e) {
      if (!Page.running) return;
      Page.altAlone = Page.key(e) === 'Alt' && !Page.menu;
      if (Page.ended) { e.preventDefault(); return; }
      if (document.getElementById('msgbox')) { Page.boxKey(e); return; }
      if (Page.menu) { Page.menuKey(e); return; }
      if (Page.key(e) === 'Tab') { Page.tab(e); return; }
      if (Page.key(e) === 'Alt') return;
      var calc = Page.el('frmCalc');
      var inCalc = calc && !calc.hidden &&
        (calc.contains(e.target) || e.target === document.body);
      if (!inCalc) return;
      if (Page.key(e) === 'F10' && !e.altKey && !e.ctrlKey && !e.shiftKey && !e.metaKey) {
        e.preventDefault();
        Page.selectBar(calc);
        return;
      }
      var k = Page.keyPress(e);
      // The menu's shortcuts come before the display, which would copy and paste.
      var m = _quibo_shortcut_menu(k[0], k[1], k[2]);
      if (m >= 0) {
        e.preventDefault();
        e.stopPropagation();
        calc.menus[m].items[_quibo_shortcut_item(k[0], k[1], k[2])].run();
        return;
      }
      m = _quibo_access_key_menu(k[0], k[1], k[2]);
      if (m >= 0) {
        e.preventDefault();
        Page.openMenu(calc.menus[m], true);
      }
    },
    keyup: function (e) {
      if (!Page.running) return;
      // Alt pressed and let go alone selects the menu bar, as F10 does.
      if (Page.key(e) === 'Alt' && Page.altAlone && !Page.ended && !document.getElementById('msgbox')) {
        Page.altAlone = false;
        var calc = Page.el('frmCalc');
        if (calc && !calc.hidden && (calc.contains(e.target) || e.target === document.body)) {
          e.preventDefault();
          Page.selectBar(calc);
        }
      }
    },

    end: function () {
      Page.ended = true;
      Page.closeMenu(false);
      Page.desk.textContent = '';
      document.body.classList.add('ended');
    },
  },

  page_end__deps: ['$Page'],
  page_end: function () { Page.end(); },
});
