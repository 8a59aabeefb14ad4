// Message boxes; part of Page (page.js).
mergeInto(LibraryManager.library, {
  $PageBoxes__deps: ['quibo_box_key_answer', 'quibo_box_key_focus'],
  $PageBoxes: {
    // Message boxes: modal for the whole page; resolves with the index of
    // the button pressed. `style` is the box's style code, which the keys'
    // rules take.
    box: function (text, title, icon, iconName, style, first, second) {
      return new Promise(function (resolve) {
        var back = document.activeElement;
        var layer = document.createElement('div');
        layer.id = 'boxlayer';
        // A click beside the box leaves the focus on its button.
        layer.addEventListener('mousedown', function (e) {
          if (!e.target.closest('button')) e.preventDefault();
        });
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
          if (key) b.setAttribute('aria-keyshortcuts', key);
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
        Page.boxStyle = style;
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
      var buttons = Array.prototype.slice.call(document.getElementById('msgbox').querySelectorAll('button'));
      var at = buttons.indexOf(document.activeElement);
      var k = Page.keyPress(e);
      var answer = _quibo_box_key_answer(Page.boxStyle, at, k[0], k[1], k[2]);
      // Space presses the focused button itself, which answers as it is let go.
      if (answer >= 0 && Page.key(e) === ' ') return;
      e.preventDefault();
      if (answer >= 0) {
        Page.answerBox(answer);
        return;
      }
      var next = _quibo_box_key_focus(Page.boxStyle, at, k[0], k[1], k[2]);
      if (next >= 0) buttons[next].focus();
    },
  },
});
