// The web's own audit of the page: Lighthouse, on the desktop and on a
// phone, against the folder served with the headers docs/web.md asks of a server
// (its content policy, Cache-Control, application/wasm, gzip), in Debian's
// Chromium. Prints each category's score and fails below the page's goals:
// accessibility, best practices and SEO, whose audits do not depend on the
// machine's speed, always; performance, which is measured, only with
// --performance (bench/web_budgets), else it is printed with a note.
//
//   node audit.mjs [--performance] SITE_DIR [REPORT.txt]
//
// REPORT.txt, where given, gets the lines of scores too.
// Runs with the packages of package-lock.json beside it (npm ci, which
// scripts/install-deps test runs).

import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

// The npm packages, which scripts/install-deps test installs beside this file.
const packages = await Promise.all([import('chrome-launcher'), import('lighthouse')]).catch((error) => {
  console.error(`audit.mjs: ${error.message}: run scripts/install-deps test`);
  process.exit(2);
});
const [chromeLauncher, { default: lighthouse, desktopConfig }] = packages;

const args = process.argv.slice(2);
const checkPerformance = args[0] === '--performance';
if (checkPerformance) args.shift();
const [siteArgument, reportFile] = args;
const site = path.resolve(siteArgument || '');
if (!siteArgument || !fs.existsSync(path.join(site, 'index.html'))) {
  console.error('usage: node audit.mjs [--performance] SITE_DIR [REPORT.txt]' +
                ' (the page\'s folder, with its index.html)');
  process.exit(2);
}

// The headers docs/web.md gives for a server of the folder.
const POLICY = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self';" +
  " img-src 'self'; object-src 'none'; base-uri 'none'";
const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json', '.png': 'image/png',
  '.md': 'text/markdown; charset=utf-8', '.txt': 'text/plain; charset=utf-8',
};

function serve(request, response) {
  const url = new URL(request.url, 'http://127.0.0.1');
  let name = decodeURIComponent(url.pathname).replace(/^\/+/, '');
  if (name === '') name = 'index.html';
  const file = path.join(site, name);
  if (path.dirname(file) !== site || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    response.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' });
    response.end('not found');
    return;
  }
  const type = TYPES[path.extname(name)] || 'application/octet-stream';
  const headers = {
    'Content-Type': type, 'Content-Security-Policy': POLICY, 'X-Content-Type-Options': 'nosniff',
    'Cache-Control': name === 'sw.js' || name === 'index.html' ? 'no-cache' : 'max-age=3600',
  };
  let body = fs.readFileSync(file);
  if (!type.startsWith('image/') && /\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
    body = zlib.gzipSync(body, { level: 9 });
    headers['Content-Encoding'] = 'gzip';
    headers.Vary = 'Accept-Encoding';
  }
  headers['Content-Length'] = body.length;
  response.writeHead(200, headers);
  response.end(request.method === 'HEAD' ? undefined : body);
}

// Each category's lowest score: performance on a phone is measured under
// Lighthouse's throttling of a mid-range phone on a slow network.
const GOALS = {
  desktop: { performance: 1, accessibility: 1, 'best-practices': 1, seo: 1 },
  mobile: { performance: 0.95, accessibility: 1, 'best-practices': 1, seo: 1 },
};

const server = http.createServer(serve);
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const address = `http://127.0.0.1:${server.address().port}/`;
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'newton-lighthouse-'));
const flags = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--force-device-scale-factor=1',
  '--accept-lang=en-US'];
if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
const chrome = await chromeLauncher.launch({
  chromePath: process.env.CHROME_PATH || '/usr/bin/chromium', chromeFlags: flags,
  userDataDir: profile, logLevel: 'silent',
});
const failures = [];
const notes = [];
const lines = [];
try {
  for (const [form, config] of [['desktop', desktopConfig], ['mobile', undefined]]) {
    const result = await lighthouse(address, {
      port: chrome.port, output: 'json', logLevel: 'error',
      onlyCategories: Object.keys(GOALS[form]),
    }, config);
    const { lhr } = result;
    if (lhr.runtimeError) failures.push(`${form}: ${lhr.runtimeError.code} ${lhr.runtimeError.message}`);
    const scores = Object.entries(GOALS[form]).map(([id, goal]) => {
      const score = lhr.categories[id].score;
      if (score === null || score < goal) {
        const failed = lhr.categories[id].auditRefs
          .filter((ref) => ref.weight > 0 && lhr.audits[ref.id].score !== null && lhr.audits[ref.id].score < 1)
          .map((ref) => `${ref.id} ${lhr.audits[ref.id].score} ${lhr.audits[ref.id].displayValue || ''}`.trim());
        const below = `${form} ${id} ${score} below ${goal}: ${failed.join('; ')}`;
        if (id === 'performance' && !checkPerformance) {
          notes.push(`note: ${below} (measured on this machine as it is loaded; bench/web_budgets checks it)`);
        } else {
          failures.push(below);
        }
      }
      return `${id} ${score === null ? 'none' : score.toFixed(2)}`;
    });
    const timing = ['first-contentful-paint', 'largest-contentful-paint', 'total-blocking-time',
      'cumulative-layout-shift'].map((id) => `${id} ${lhr.audits[id].displayValue}`).join(', ');
    lines.push(`lighthouse ${lhr.lighthouseVersion} ${form}: ${scores.join(', ')} (${timing})`);
    console.log(lines.at(-1));
  }
} finally {
  await chrome.kill();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
for (const note of notes) console.log(`lighthouse: ${note}`);
if (reportFile) {
  fs.writeFileSync(reportFile, [...lines, ...notes.map((n) => `lighthouse: ${n}`),
    ...failures.map((f) => `lighthouse: ${f}`)].join('\n') + '\n');
}
if (failures.length > 0) {
  for (const failure of failures) console.error(`lighthouse: ${failure}`);
  process.exit(1);
}
