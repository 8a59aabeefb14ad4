"""A returning visitor and a new release: two releases of the built page, N
and N+1 (N+1's manifest names another version, and every file of each carries
its release's mark), served in turn at one address by a static server that
sends Last-Modified and no Cache-Control, as many hosts do; and the worker's
list of files against the built folder.

Environment, beside harness.py's: QUIBO_SERVICE_WORKER, the command that
writes a page folder's service worker (given -DPAGE=FOLDER before it)."""

import hashlib
import json
import os
import shlex
import shutil
import subprocess
import tempfile
import time
import unittest

import browser
import calc_page
import harness

# Release N was built a month before the test: the HTTP cache takes its
# files as fresh for a tenth of that age. N+1 is put on the server at the
# test's moment, after the visit, as a host's copy would be.
AGE_OF_N = 30 * 86400

# The release each part of the loaded page came from, and the manifest's version.
READ_RELEASES = """
const done = arguments[arguments.length - 1];
(async () => {
  const meta = document.querySelector('meta[name="quibo-release"]');
  const module = await self.quiboModule;
  const section = WebAssembly.Module.customSections(module, 'quibo-release')[0];
  const manifest = await (await fetch(document.querySelector('link[rel=manifest]').href)).json();
  return {
    page: meta && meta.content,
    script: self.quiboRelease || null,
    style: getComputedStyle(document.documentElement).getPropertyValue('--quibo-release').trim().replace(/"/g, ''),
    module: section ? new TextDecoder().decode(section) : null,
    manifest: manifest.version,
  };
})().then(done, (e) => done('failed: ' + e));
"""

# The origin's caches: each name with the SHA-256 of every response it keeps.
READ_CACHES = """
const done = arguments[arguments.length - 1];
(async () => {
  const found = {};
  for (const name of await caches.keys()) {
    const cache = await caches.open(name);
    found[name] = {};
    for (const request of await cache.keys()) {
      const body = await (await cache.match(request)).arrayBuffer();
      const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', body));
      found[name][request.url] = [...digest].map((b) => b.toString(16).padStart(2, '0')).join('');
    }
  }
  return found;
})().then(done, (e) => done('failed: ' + e));
"""

CONTROLLED = """
const done = arguments[arguments.length - 1];
navigator.serviceWorker.ready.then(() => done(!!navigator.serviceWorker.controller), () => done(false));
"""

# Resolves once no new worker is being installed (the update check done).
SETTLED_WORKER = """
const done = arguments[arguments.length - 1];
(async () => {
  const registration = await navigator.serviceWorker.getRegistration();
  if (!registration) return 'none';
  await registration.update().catch(() => {});
  for (let i = 0; i < 200 && registration.installing; i++) await new Promise((r) => setTimeout(r, 50));
  return registration.installing ? 'still installing' : 'settled';
})().then(done, (e) => done('failed: ' + e));
"""


def wasm_section(name, payload):
    def leb(n):
        out = bytearray()
        while True:
            byte, n = n & 0x7F, n >> 7
            out.append(byte | (0x80 if n else 0))
            if not n:
                return bytes(out)
    body = leb(len(name)) + name.encode() + payload
    return b"\0" + leb(len(body)) + body


def make_release(built, folder, mark, version=None):
    """A copy of the built page with `mark` in every file and, when given,
    another version in its manifest; its service worker written anew."""
    shutil.copytree(built, folder)
    add = {
        "quibo.js": f"\nself.quiboRelease = '{mark}';\n".encode(),
        "page.css": f'\n:root {{ --quibo-release: "{mark}"; }}\n'.encode(),
        "quibo.wasm": wasm_section("quibo-release", mark.encode()),
    }
    for name, tail in add.items():
        with open(os.path.join(folder, name), "ab") as f:
            f.write(tail)
    for icon in os.listdir(os.path.join(folder, "icons")):
        # Past a PNG's end: ignored by every decoder.
        with open(os.path.join(folder, "icons", icon), "ab") as f:
            f.write(mark.encode())
    page = os.path.join(folder, "index.html")
    with open(page, encoding="utf-8") as f:
        html = f.read()
    with open(page, "w", encoding="utf-8") as f:
        f.write(html.replace('<meta charset="utf-8">', f'<meta charset="utf-8">\n<meta name="quibo-release" content="{mark}">', 1))
    manifest_path = os.path.join(folder, "manifest.webmanifest")
    with open(manifest_path, encoding="utf-8") as f:
        manifest = json.load(f)
    if version:
        manifest["version"] = version
    with open(manifest_path, "w", encoding="utf-8") as f:
        json.dump(manifest, f, ensure_ascii=False, indent=2)
    subprocess.run(shlex.split(os.environ["QUIBO_SERVICE_WORKER"].replace("-DPAGE=", f"-DPAGE={folder}", 1)),
                   check=True, capture_output=True)
    touch(folder, time.time() - AGE_OF_N)
    return manifest["version"]


def touch(folder, when):
    for at, _, names in os.walk(folder):
        for name in names:
            os.utime(os.path.join(at, name), (when, when))


def visit_until_controlled(page, visits=3):
    """The page opened until its worker, installed by the first visit,
    answers it."""
    for _ in range(visits):
        page.open()
        if page.browser.run_async(CONTROLLED):
            return
    raise AssertionError(f"no worker controls the page after {visits} visits")


def digests(folder):
    """Every file of a page folder but the worker, by its address's path."""
    found = {}
    for at, _, names in os.walk(folder):
        for name in names:
            path = os.path.relpath(os.path.join(at, name), folder)
            if path != "sw.js":
                with open(os.path.join(at, name), "rb") as f:
                    found[path] = hashlib.sha256(f.read()).hexdigest()
    found[""] = found["index.html"]
    return found


class UpdateTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="quibo-releases-")
        self.addCleanup(shutil.rmtree, self.folder, ignore_errors=True)
        self.releases = {}
        for mark, version in (("N", None), ("N+1", "1.0.1")):
            path = os.path.join(self.folder, mark)
            self.releases[mark] = (path, make_release(harness.WEB_DIR, path, mark, version))
        self.assertNotEqual(self.releases["N"][1], self.releases["N+1"][1])
        self.server = browser.StaticServer(self.releases["N"][0])
        self.addCleanup(self.server.close)
        self.browser = browser.Browser()
        self.addCleanup(self.browser.close)
        self.page = calc_page.CalcPage(self.browser, self.server.url)

    def loaded_release(self):
        """The one release every part of the page came from."""
        parts = self.browser.run_async(READ_RELEASES)
        self.assertIsInstance(parts, dict, parts)
        versions = {mark: version for mark, (_, version) in self.releases.items()}
        marks = {parts["page"], parts["script"], parts["style"], parts["module"]}
        self.assertEqual(len(marks), 1, f"a load of two releases: {parts}")
        mark = marks.pop()
        self.assertEqual(parts["manifest"], versions[mark], parts)
        return mark

    def serve_next_release(self):
        # Last-Modified has whole seconds: N+1's is past every answer before.
        time.sleep(1.1)
        touch(self.releases["N+1"][0], time.time())
        self.server.folder = self.releases["N+1"][0]

    def own_caches(self):
        caches = self.browser.run_async(READ_CACHES)
        self.assertIsInstance(caches, dict, caches)
        return {name: files for name, files in caches.items() if name != "other-app"}, caches

    def visit_release_n(self):
        visit_until_controlled(self.page)
        self.assertEqual(self.loaded_release(), "N")
        # Another app on the same origin keeps a cache of its own.
        self.browser.run_async("caches.open('other-app').then((c) => c.put('other.txt', new Response('x')))"
                               ".then(() => arguments[0]())")
        self.assertEqual(self.browser.problems(), [])

    def returning_visitor_meets_release_n_plus_1(self):
        """Release N visited, then N+1 served and the page reloaded three
        times: N+1 by the second reload, whole, and never back."""
        self.visit_release_n()
        self.serve_next_release()
        seen = []
        for _ in range(3):
            self.page.open()
            seen.append(self.loaded_release())
            self.assertEqual(self.browser.run_async(SETTLED_WORKER), "settled")
        self.assertEqual(seen[1:], ["N+1", "N+1"], seen)

    def test_the_next_release_reaches_a_returning_visitor_whole(self):
        self.returning_visitor_meets_release_n_plus_1()
        own, caches = self.own_caches()
        self.assertIn("other-app", caches)
        # One release kept, N+1's, every file of it.
        self.assertEqual(len(own), 1, list(own))
        want = {self.server.url + path: sum_ for path, sum_ in digests(self.releases["N+1"][0]).items()}
        self.assertEqual(next(iter(own.values())), want)
        self.page.click("cmd7")
        self.assertEqual(self.page.display(), "7")
        self.assertEqual(self.browser.problems(), [])

    def test_a_page_handed_over_before_the_take_over_is_the_next_release_whole(self):
        # N+1's worker takes over a while after it is asked to: meanwhile
        # the page it was handed asks N's worker for the rest of its files,
        # which must come from N+1's cache.
        worker = os.path.join(self.releases["N+1"][0], "sw.js")
        with open(worker, encoding="utf-8") as f:
            script = f.read()
        held = script.replace("self.skipWaiting();", "setTimeout(() => self.skipWaiting(), 1500);")
        self.assertNotEqual(held, script, "the worker takes no request to take over")
        with open(worker, "w", encoding="utf-8") as f:
            f.write(held)
        self.returning_visitor_meets_release_n_plus_1()
        self.assertEqual(self.browser.problems(), [])

    def test_a_failed_install_keeps_the_release_before_offline(self):
        self.visit_release_n()
        before, _ = self.own_caches()
        self.server.refused = {"quibo.wasm"}
        self.serve_next_release()
        for _ in range(2):
            self.page.open()
            self.assertEqual(self.loaded_release(), "N")
            self.assertEqual(self.browser.run_async(SETTLED_WORKER), "settled")
        # Nothing of the failed release is kept; N is, whole.
        self.assertEqual(self.own_caches()[0], before)
        self.server.close()
        self.browser.set_offline(True)
        self.page.url = self.server.url + "?from=link"
        self.page.open()
        self.assertEqual(self.loaded_release(), "N")
        self.page.click("cmd7")
        self.assertEqual(self.page.display(), "7")
        # The failed fetches of the install are the worker's, not the page's.
        self.assertEqual([p for p in self.browser.problems() if "quibo.wasm" not in p], [])


class CacheListTest(unittest.TestCase):
    def test_the_worker_keeps_every_file_of_the_built_folder(self):
        with browser.StaticServer(harness.WEB_DIR) as server, browser.Browser() as b:
            visit_until_controlled(calc_page.CalcPage(b, server.url))
            caches = b.run_async(READ_CACHES)
            self.assertEqual(len(caches), 1, list(caches))
            want = {server.url + path: sum_ for path, sum_ in digests(harness.WEB_DIR).items()}
            self.assertEqual(next(iter(caches.values())), want)
            self.assertEqual(b.problems(), [])


if __name__ == "__main__":
    harness.main()
