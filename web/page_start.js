// The page's start, before the module's loader: the folder's page fetches
// and compiles its module, newton.wasm, itself, and a page whose module
// cannot be fetched, compiled or started says so, and why, in its box and
// ends, as the desktop programs do at start-up. The loader alone would only
// write the reason to the console and leave a window whose Run does nothing.

(function () {
  'use strict';

  const script = document.currentScript;

  // Shows the reason in the box, and returns the box's text; closing the
  // box ends the program.
  function cannotStart(reason) {
    const box = document.getElementById('ErrorBox');
    const said = 'The program cannot start: ' + reason;
    const text = /[.!?]$/.test(said) ? said : said + '.';
    if (!box || box.open) return text;
    const title = Module['newtonTitle'] || 'newton';
    document.getElementById('ErrorBox-caption').textContent = title;
    document.getElementById('ErrorBox-text').textContent = text;
    const ok = document.getElementById('ErrorBox-ok');
    ok.addEventListener('click', () => box.close());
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

  function describe(error) {
    return String(error && error.message ? error.message : error);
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
