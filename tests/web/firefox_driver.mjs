// Debian's Firefox ESR over WebDriver BiDi (puppeteer-core), driven by
// browser.py through this process's standard input and output: one JSON
// request a line, {"op": ..., ...}, answered by one JSON line, {"value": ...}
// or {"error": ...}.
// argv[2]: {"width", "height", "phone"}.
import readline from 'node:readline';
import puppeteer from 'puppeteer-core';

const options = JSON.parse(process.argv[2] || '{}');
const prefs = {
  // Nothing of Firefox's own talks to the network.
  'app.update.enabled': false,
  'browser.safebrowsing.malware.enabled': false,
  'browser.safebrowsing.phishing.enabled': false,
  'network.captive-portal-service.enabled': false,
  'network.connectivity-service.enabled': false,
  'intl.accept_languages': 'ja',
  // navigator.clipboard.readText without the paste menu it would show a user.
  'dom.events.testing.asyncClipboard': true,
};
if (options.phone) {
  // Gecko's coarse pointer and touch events: puppeteer's touch emulation
  // does not reach them.
  prefs['ui.primaryPointerCapabilities'] = 1;
  prefs['ui.allPointerCapabilities'] = 1;
  prefs['dom.w3c_touch_events.enabled'] = 1;
}
const browser = await puppeteer.launch({
  browser: 'firefox',
  executablePath: process.env.QUIBO_FIREFOX || '/usr/bin/firefox-esr',
  headless: true,
  extraPrefsFirefox: prefs,
  args: [`--window-size=${options.width},${options.height}`],
});
// The first tab never takes the keyboard's focus: a page of its own does.
const first = (await browser.pages())[0];
const page = await browser.newPage();
if (first) await first.close();
await page.setViewport({ width: options.width, height: options.height, hasTouch: !!options.phone });
await page.bringToFront();

const problems = [];
page.on('console', (m) => {
  if (m.type() === 'error' || m.type() === 'warn' || m.type() === 'warning') problems.push(`console ${m.type()}: ${m.text()}`);
});
page.on('pageerror', (e) => problems.push(`console error: ${e.message || e}`));
for (const script of options.init_scripts || []) await page.evaluateOnNewDocument(script);

// A selenium-style script body: arguments, and a return.
const call = (body, args) => `(function () {${body}\n}).apply(null, ${JSON.stringify(args)})`;
const callAsync = (body, args) =>
  `new Promise((done) => { (function () {${body}\n}).apply(null, ${JSON.stringify(args)}.concat([done])); })`;

const ops = {
  async get({ url }) { await page.goto(url, { waitUntil: 'load' }); },
  async reload() { await page.reload({ waitUntil: 'load' }); },
  async title() { return page.title(); },
  async run({ body, args }) { return page.evaluate(call(body, args)); },
  async run_async({ body, args }) { return page.evaluate(callAsync(body, args)); },
  async mouse({ steps }) {
    for (const s of steps) {
      if (s.type === 'move') await page.mouse.move(s.x, s.y);
      else if (s.type === 'down') await page.mouse.down();
      else await page.mouse.up();
    }
  },
  async touch({ steps }) {
    for (const s of steps) {
      if (s.type === 'start') await page.touchscreen.touchStart(s.x, s.y);
      else if (s.type === 'move') await page.touchscreen.touchMove(s.x, s.y);
      else await page.touchscreen.touchEnd();
    }
  },
  async keys({ steps }) {
    for (const s of steps) {
      if (s.type === 'down') await page.keyboard.down(s.key);
      else if (s.type === 'up') await page.keyboard.up(s.key);
      else await page.keyboard.press(s.key);
    }
  },
  async screenshot({ clip }) {
    return page.screenshot({ clip: { ...clip, scale: 1 }, encoding: 'base64', captureBeyondViewport: false });
  },
  async viewport({ width, height }) {
    await page.setViewport({ width, height, hasTouch: !!options.phone });
  },
  async problems() { return problems.splice(0); },
  async close() { await browser.close(); process.exit(0); },
};

const lines = readline.createInterface({ input: process.stdin });
for await (const line of lines) {
  const request = JSON.parse(line);
  let answer;
  try {
    const value = await ops[request.op](request);
    answer = { value: value === undefined ? null : value };
  } catch (e) {
    answer = { error: String(e && e.message || e) };
  }
  process.stdout.write(JSON.stringify(answer) + '\n');
}
await browser.close();
