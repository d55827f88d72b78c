// SPDX-License-Identifier: GPL-2.0-or-later
// A tab hidden during the exit's fades, in Chromium with a window on a private X server (a
// really hidden tab: headless Chromium never hides one): the picture stands still while another
// tab is in front, the fades go on where they stood once the tab is back (hidden long enough
// for a game that ran on to have finished them), and they end on the native build's headless
// shot of the farewell.
//   node hidden_tab_test.mjs TILEENG GAME_DIR PAGE
// Exit status 77: Chromium or Xvfb is not there.
import { cpSync, existsSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { playFadesHidden, withHeadfulChromium } from './hidden_tab.mjs';
import { chromiumPath, kSkip, readRgbPng, runHeadless, saveCanvas, waitForPicture } from './page_driver.mjs';

const [tileeng, gameSource, pagePath] = process.argv.slice(2);
const clock = '12:00:00.00';
const hiddenMillis = 3000;  // longer than the 2.5 s the fades have left when the tab is hidden

if (!existsSync(chromiumPath)) {
  console.log(`SKIP: Chromium is not installed (${chromiumPath})`);
  process.exit(kSkip);
}
const work = mkdtempSync(join(tmpdir(), 'tileeng-hidden-tab-test-'));
let status = 0;
try {
  cpSync(gameSource, join(work, 'game'), { recursive: true });
  const script = join(work, 'farewell.script');
  writeFileSync(script, `key Enter\nkey q\nkey 1\nkey 2\nwait 8000\nshot ${join(work, 'farewell.png')}\n`);
  runHeadless(tileeng, join(work, 'game'), clock, script);
  const farewell = readRgbPng(join(work, 'farewell.png')).rgb;

  const url = pathToFileURL(pagePath).href + '?clock=' + clock;
  const outcome = await withHeadfulChromium(async session => {
    const played = await playFadesHidden(session, url, () => new Promise(r => setTimeout(r, hiddenMillis)));
    const problems = [];
    if (!played.reallyHidden) problems.push('the tab was never hidden and shown again');
    if (!played.pictureStoodStill) problems.push('the picture changed while the tab was hidden');
    if (played.fadesAfterShownMillis < 1500)
      problems.push(`the fades went on only ${Math.round(played.fadesAfterShownMillis)} ms once shown: they ran while hidden`);
    const differing = await waitForPicture(played.page, farewell);
    if (differing !== 0) {
      await saveCanvas(played.page, join(work, 'farewell.canvas.png'));
      problems.push(`the farewell differs from the headless shot in ${differing} pixels`);
    }
    await played.browser.close();
    return { problems, fadesAfterShownMillis: played.fadesAfterShownMillis };
  });
  if (outcome.reason) {
    console.log(`SKIP: ${outcome.reason}`);
    status = kSkip;
  } else if (outcome.problems.length > 0) {
    console.error('FAIL: ' + outcome.problems.join('; '));
    status = 1;
  } else {
    console.log(`hidden tab: the picture stood still, the fades went on ${Math.round(outcome.fadesAfterShownMillis)} ms ` +
                'once shown and ended on the headless farewell');
  }
} catch (error) {
  console.error('FAIL: ' + (error.stack || error.message));
  status = 1;
}
if (status !== 1) rmSync(work, { recursive: true, force: true });
else console.error(`(files kept in ${work})`);
process.exit(status);
