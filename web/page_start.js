// The page's start, before the module's loader: the folder's page fetches
// and compiles its module, newton.wasm, itself, and a page whose module
// cannot be fetched, compiled or started says so, and why, in its box and
// ends, as the desktop programs do at start-up. The loader alone would only
// write the reason to the console and leave a window whose Run does nothing.

(function () {
  'use strict';

  const script = document.currentScript;

  // On a viewport narrower than the window, a phone's, the window is scaled
  // as a whole to fit its width between the page's margins, never above
  // its designed size (newton.css). The layout viewport's width is read, so
  // that pinch-zoom, which changes only the visual viewport, still enlarges
  // the window; the scaled window's size changes no width the scale is
  // worked out from, so the scale settles at once.
  function fitForm() {
    const form = document.querySelector('.form');
    if (!form) return;
    const root = getComputedStyle(document.documentElement);
    const margin = parseFloat(root.getPropertyValue('--page-margin')) || 0;
    const width = parseFloat(root.getPropertyValue('--form-width'));
    const room = Math.max(0, document.documentElement.clientWidth - 2 * margin);
    const scale = width > 0 ? Math.min(1, room / width) : 1;
    form.style.setProperty('--form-scale', String(scale));
  }
  fitForm();
  // Again whenever the viewport's width changes, and once it is laid out
  // (an observer reports the size it first sees).
  if (typeof ResizeObserver === 'function') {
    new ResizeObserver(fitForm).observe(document.documentElement);
  } else {
    window.addEventListener('resize', fitForm);
  }

  // An engine's reason as one sentence of the box: its line breaks and runs
  // of spaces folded to one space, no space before a closing bracket, and
  // no full stop of its own, since the box's text ends with one.
  function oneLine(text) {
    return text.replace(/\s+/g, ' ').replace(/ ([)\]])/g, '$1').trim().replace(/[.\s]+$/, '');
  }

  // Shows the reason in the box, and returns the box's text; closing the
  // box ends the program.
  function cannotStart(reason) {
    const box = document.getElementById('ErrorBox');
    const said = 'The program cannot start: ' + oneLine(reason);
    const text = /[.!?]$/.test(said) ? said : said + '.';
    if (!box || box.open) return text;
    const title = Module['newtonTitle'] || 'newton';
    document.getElementById('ErrorBox-caption').textContent = title;
    document.getElementById('ErrorBox-text').textContent = text;
    const ok = document.getElementById('ErrorBox-ok');
    ok.addEventListener('click', () => box.close());
    keepFocusOn(box, ok);
    box.addEventListener('close', () => {
      window.close();
      const form = document.querySelector('.form');
      if (form) form.hidden = true;
      const notice = document.getElementById('Ended');
      notice.querySelector('h1').textContent = title + ' has ended.';
      notice.hidden = false;
      for (const element of document.body.children) element.inert = element !== notice;
    });
    box.showModal();
    ok.focus();
    return text;
  }
  Module['cannotStart'] = cannotStart;

  // A message box keeps its button focused, so that Enter still presses
  // it: a press inside the box beside the button moves the focus nowhere.
  function keepFocusOn(box, button) {
    box.addEventListener('mousedown', (event) => {
      if (event.target !== button) event.preventDefault();
    });
    box.addEventListener('click', () => {
      if (box.open && document.activeElement !== button) button.focus();
    });
  }
  Module['keepFocusOn'] = keepFocusOn;

  function describe(error) {
    return oneLine(String(error && error.message ? error.message : error));
  }

  // Any abort before the program has started: the module does not compile
  // or its start fails.
  Module['onAbort'] = (what) => {
    if (!Module['newtonStarted']) cannotStart(describe(what));
  };

  // The single file holds its module inline; the folder's is beside the
  // script. It is compiled as it arrives where the server says it is
  // WebAssembly, else once it has arrived.
  if (!script || !script.src) return;
  Module['instantiateWasm'] = (imports, receiveInstance) => {
    const url = new URL('newton.wasm', script.src);
    const name = decodeURIComponent(url.pathname.slice(url.pathname.lastIndexOf('/') + 1));
    fetch(url, { credentials: 'same-origin' })
      .catch((error) => {
        throw new Error(name + ' could not be fetched (' + describe(error) + ')');
      })
      .then((response) => {
        if (!response.ok) {
          throw new Error('the server answered ' + response.status +
                          (response.statusText ? ' ' + response.statusText : '') + ' for ' + name);
        }
        const type = response.headers.get('Content-Type') || '';
        const compiled = typeof WebAssembly.instantiateStreaming === 'function' &&
                         /^application\/wasm\s*(;|$)/i.test(type)
          ? WebAssembly.instantiateStreaming(response, imports)
          : response.arrayBuffer().then((bytes) => WebAssembly.instantiate(bytes, imports));
        return compiled.catch((error) => {
          throw new Error(name + ' does not compile (' + describe(error) + ')');
        });
      })
      .then((result) => receiveInstance(result.instance, result.module))
      .catch((error) => cannotStart(describe(error)));
    return {};
  };
})();
