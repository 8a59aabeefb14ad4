// The windows and their controls: built, placed, moved and focused as the
// C++ windows ask; part of Page (page.js).
mergeInto(LibraryManager.library, {
  $PageWindows__deps: ['quibo_tab_walk'],
  $PageWindows: {
    top: 1, // the next window's stacking order

    // A control the page's markup already holds (the calculator's, written
    // at build time) is taken over as it stands; any other is made.
    control: function (window, tag, name, className) {
      var node = Page.el(name);
      if (node) return node;
      node = document.createElement(tag);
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
      var win = Page.el(name), title, client;
      if (win) {
        title = Page.el(name + '-title');
        client = Page.el(name + '-client');
      } else {
        win = document.createElement('section');
        win.id = name;
        win.className = 'window' + (sizable ? ' sizable' : '');
        win.setAttribute('role', 'dialog');
        win.setAttribute('aria-labelledby', name + '-title');
        title = document.createElement('div');
        title.className = 'title';
        title.id = name + '-title';
        title.textContent = caption;
        client = document.createElement('div');
        client.className = 'client';
        client.id = name + '-client';
        win.append(title, client);
      }
      client.style.width = Page.px(width);
      client.style.height = Page.px(height);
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
      if (!win.parentNode) Page.desk.append(win);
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

    // Tab and Shift+Tab walk the window's own tab stops, as the rules say.
    tab: function (e) {
      var win = e.target.closest && e.target.closest('.window');
      if (!win) return;
      var stops = Array.prototype.filter.call(
        win.querySelectorAll('.client input, .client button, .client select'),
        function (n) { return !n.disabled; });
      var k = Page.keyPress(e);
      var next = _quibo_tab_walk(k[0], k[1], k[2], stops.length, stops.indexOf(e.target));
      if (next < 0) return;
      stops[next].focus();
      e.preventDefault();
    },
    // When the window with the focus goes, the frontmost one left is active
    // again, with its focused control, as on the desktop.
    activateNext: function () {
      var wins = Array.prototype.filter.call(Page.desk.querySelectorAll('.window'),
        function (w) { return !w.hidden; });
      wins.sort(function (a, b) { return Number(b.style.zIndex) - Number(a.style.zIndex); });
      if (wins.length > 0) Page.refocus(wins[0]);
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
    // Its first text is its default too, as in the page's markup; the caret
    // goes after it, as setting the text of a new box leaves it.
    node.defaultValue = UTF8ToString(text);
    node.value = node.defaultValue;
    node.setSelectionRange(node.value.length, node.value.length);
    // The markup's display takes no typing until the program has it: what was
    // typed would be lost under its first text.
    node.readOnly = false;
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
      _quibo_key(target, index);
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
    Page.deliverHeld();
  },
  page_remove_window__deps: ['$Page'],
  page_remove_window: function (name) {
    var win = Page.el(UTF8ToString(name));
    if (!win) return;
    var active = win.contains(document.activeElement);
    win.remove();
    Page.fit();
    if (active) Page.activateNext();
  },
});
