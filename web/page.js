// The page's own script, after the program's module: it only moves texts
// between the window's elements and the program. The program (web_api.cpp)
// runs the Run command and the rules of titles, error texts, pasting and the
// binding of buttons to their handlers.
// The page keeps nothing: no cookies, no storage, no URL parameters.

(function () {
  'use strict';

  // The program's file, which names the application as the executable's
  // name does on the desktop. The single-file page holds this script inline.
  const script = document.currentScript;
  const programUrl = script && script.src ? new URL(script.src) : null;
  const programPath = programUrl ? decodeURIComponent(programUrl.pathname) : 'newton.js';

  const form = document.querySelector('.form');
  const edits = ['Edit1', 'Edit2', 'Edit3', 'Edit4'].map((name) => document.getElementById(name));
  const box = document.getElementById('ErrorBox');
  const boxCaption = document.getElementById('ErrorBox-caption');
  const boxText = document.getElementById('ErrorBox-text');
  const boxOk = document.getElementById('ErrorBox-ok');
  let title = '';
  let boxWholeText = '';
  let ended = false;

  // A text into the program's input; the module's memory may grow on the
  // way, so its view is taken after the call.
  function put(text) {
    const at = _newton_input(text.length);
    if (at === 0 && text.length > 0) throw new RangeError('out of memory');
    const units = HEAPU16;
    const first = at >> 1;
    for (let i = 0; i < text.length; ++i) units[first + i] = text.charCodeAt(i);
  }

  // The program's output of `length` UTF-16 units as a string.
  function take(length) {
    const first = _newton_output() >> 1;
    const units = HEAPU16;
    let text = '';
    for (let i = 0; i < length; i += 8192) {
      const end = Math.min(length, i + 8192);
      text += String.fromCharCode.apply(null, units.subarray(first + i, first + end));
    }
    return text;
  }

  // The browser language's decimal separator, which both real conversions
  // use; the program falls back to "." for one that would be ambiguous.
  function readSeparator() {
    let separator = '';
    try {
      const parts = new Intl.NumberFormat(navigator.language).formatToParts(1.5);
      const decimal = parts.find((part) => part.type === 'decimal');
      if (decimal) separator = decimal.value;
    } catch (error) {
      separator = '';
    }
    put(separator);
    _newton_set_separator();
  }

  function showErrorBox() {
    boxWholeText = take(_newton_error_text(0));
    boxCaption.textContent = title;
    boxText.textContent = take(_newton_error_text(1));
    box.showModal();
    boxOk.focus();
  }

  // The text Ctrl+C copies from the box: its caption, its whole message and
  // its button, as every window's box copies it.
  function boxClipboardText() {
    [boxCaption.textContent, boxWholeText, boxOk.textContent].forEach((text, part) => {
      put(text);
      _newton_set_box(part);
    });
    return take(_newton_box_copy_text());
  }

  function Button1Click() {
    edits.forEach((edit, field) => {
      put(edit.value);
      _newton_set_field(field);
    });
    const written = _newton_run();
    if (written < 0) {
      showErrorBox();
      return;
    }
    edits.forEach((edit, field) => {
      if (written & (1 << field)) edit.value = take(_newton_field(field));
    });
  }

  // A script may close only a window that a script opened; any other page
  // stays, showing that the program has ended, and takes no more input.
  function Button2Click() {
    ended = true;
    window.close();
    form.hidden = true;
    const notice = document.getElementById('Ended');
    notice.querySelector('h1').textContent = title + ' has ended.';
    notice.hidden = false;
    // All but the notice, which a screen reader still reads.
    for (const element of document.body.children) element.inert = element !== notice;
  }

  // Each button that the form binds to a handler by name gets that handler,
  // as in every window; a name the page lacks, or a handler no button
  // names, stops the program at start.
  function bindClickHandlers(handlers) {
    for (const name of Object.keys(handlers)) {
      put(name);
      _newton_add_click_handler();
    }
    const length = _newton_click_bindings();
    if (length < 0) throw new Error(take(-length - 1));
    const pairs = length > 0 ? take(length).split('\n') : [];
    for (const pair of pairs) {
      const [id, name] = pair.split('\t');
      const button = document.getElementById(id);
      if (!button) throw new Error('the page has no button ' + id);
      const handler = handlers[name];
      button.addEventListener('click', () => {
        if (!ended) handler();
      });
    }
  }

  function start() {
    _newton_start();
    put(programPath);
    title = take(_newton_application_title());
    Module['newtonTitle'] = title;
    readSeparator();
    window.addEventListener('languagechange', readSeparator);

    // Enter on a button would press it; in the window Enter and Esc press
    // nothing, and Space presses the focused button.
    form.addEventListener('keydown', (event) => {
      if (event.key === 'Enter' && event.target instanceof HTMLButtonElement) event.preventDefault();
    });
    // A pasted text keeps only its first line, where the browser would
    // join its lines. The paste itself goes on (its event is not
    // cancelled): only the insertion it makes is replaced by the kept text.
    for (const edit of edits) {
      let pasted = null;
      edit.addEventListener('paste', (event) => {
        pasted = event.clipboardData ? event.clipboardData.getData('text/plain') : null;
      });
      edit.addEventListener('beforeinput', (event) => {
        if (event.inputType !== 'insertFromPaste' || pasted === null) return;
        put(pasted);
        pasted = null;
        const kept = take(_newton_pasted_text());
        event.preventDefault();
        if (!document.execCommand('insertText', false, kept)) {
          edit.setRangeText(kept, edit.selectionStart, edit.selectionEnd, 'end');
        }
      });
    }
    boxOk.addEventListener('click', () => box.close());
    Module['keepFocusOn'](box, boxOk);
    document.addEventListener('copy', (event) => {
      if (!box.open) return;
      event.clipboardData.setData('text/plain', boxClipboardText());
      event.preventDefault();
    });

    bindClickHandlers({ Button1Click, Button2Click });
    // From here Run acts on a press (the page's load-time budget ends here).
    Module['newtonStarted'] = true;
    form.dataset.ready = '';
    performance.mark('newton-ready');

    // Installed or visited once, the page opens offline from the service
    // worker's cache of its own files.
    if (programUrl && 'serviceWorker' in navigator && /^https?:$/.test(location.protocol)) {
      navigator.serviceWorker.register(new URL('sw.js', programUrl), { updateViaCache: 'none' })
        .catch(() => {});
    }
  }

  // A page that cannot start (a form naming a handler the page lacks) says
  // why in the box and ends, as the desktop programs do at start-up
  // (page_start.js, which does the same for a module that cannot start).
  function startOrEnd() {
    try {
      start();
    } catch (error) {
      ended = true;
      boxWholeText = Module['cannotStart'](String(error && error.message ? error.message : error));
    }
  }

  if (runtimeInitialized) {
    startOrEnd();
  } else {
    Module['onRuntimeInitialized'] = startOrEnd;
  }
})();
