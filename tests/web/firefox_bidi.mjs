// Firefox for the page's tests (page_test.py): Debian's firefox-esr, driven
// over WebDriver BiDi by puppeteer-core (tests/web/audit/, pinned), since
// Debian has no geckodriver. One command a line on standard input, as JSON,
// one answer a line on standard output:
//   {"op": "goto", "url": U}            loads U and waits for its load event
//   {"op": "eval", "expression": E}     E's value (a promise's, once settled)
//   {"op": "click", "x": X, "y": Y}     a mouse press and release there
//   {"op": "keys", "keys": [[KIND, KEY], ...]}   KIND down, up or press
//   {"op": "viewport", "width": W, "height": H}
//   {"op": "screenshot", "path": P, "clip": {x, y, width, height} or null}
//   {"op": "title"}, {"op": "version"}, {"op": "quit"}
// Each answer is {"value": ...} or {"error": MESSAGE}.
//
//   node firefox_bidi.mjs FIREFOX LANGUAGE PROFILE_DIR

import readline from 'node:readline';
import { createRequire } from 'node:module';

const require = createRequire(new URL('./audit/', import.meta.url));
const puppeteer = require('puppeteer-core');

const [firefox, language, profile] = process.argv.slice(2);
const browser = await puppeteer.launch({
  browser: 'firefox',
  executablePath: firefox,
  headless: true,
  userDataDir: profile,
  defaultViewport: { width: 900, height: 700 },
  extraPrefsFirefox: { 'intl.accept_languages': language, 'intl.locale.requested': language },
});
const [page] = await browser.pages();

async function answer(command) {
  switch (command.op) {
    case 'goto':
      await page.goto(command.url, { waitUntil: 'load' });
      return null;
    case 'eval':
      return await page.evaluate(command.expression);
    case 'click':
      await page.mouse.click(command.x, command.y);
      return null;
    case 'keys':
      for (const [kind, key] of command.keys) await page.keyboard[kind](key);
      return null;
    case 'viewport':
      await page.setViewport({ width: command.width, height: command.height });
      return null;
    case 'screenshot':
      await page.screenshot({ path: command.path, ...(command.clip ? { clip: command.clip } : {}) });
      return null;
    case 'title':
      return await page.title();
    case 'version':
      return await browser.version();
    case 'quit':
      await browser.close();
      return null;
    default:
      throw new Error('no command ' + command.op);
  }
}

const lines = readline.createInterface({ input: process.stdin });
for await (const line of lines) {
  const command = JSON.parse(line);
  let reply;
  try {
    reply = { value: (await answer(command)) ?? null };
  } catch (error) {
    reply = { error: String(error && error.message ? error.message : error) };
  }
  process.stdout.write(JSON.stringify(reply) + '\n');
  if (command.op === 'quit') break;
}
process.exit(0);
