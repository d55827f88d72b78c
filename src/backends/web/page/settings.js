// SPDX-License-Identifier: GPL-2.0-or-later
// The page's settings: the picture's shape (4:3 as a monitor showed it, or square pixels),
// whole-pixel scaling, the battle wipe (paced as on a PC of the game's day, or instant) and the
// key guide at start. The address gives them for that visit only, as the command line does
// (?aspect=square&integer-scale=1&wipe=instant&key-guide=0); the settings panel changes them at
// once and remembers them in local storage for the next visit.
(function () {
  'use strict';
  const kRemembered = 'tileeng.settings';
  // Each setting's values, the default first, with the panel's words for them (in lists: an
  // object would put the numbers first).
  const kSettings = {
    'aspect': { label: 'Picture', values: ['4:3', 'square'], words: ['4:3 as on a monitor', 'square pixels'] },
    'integer-scale': { label: 'Whole-pixel scaling', values: ['0', '1'], words: ['off', 'on'] },
    'wipe': { label: 'Battle wipe', values: ['paced', 'instant'], words: ['paced (about a second)', 'instant'] },
    // Not given: on the first visit of this browser only.
    'key-guide': { label: 'Key guide at start', values: ['first', '1', '0'], words: ['first visit', 'every start', 'never'] },
  };
  const address = new URLSearchParams(location.search);

  function readRemembered() {
    try {
      const stored = JSON.parse(localStorage.getItem(kRemembered) || '{}');
      return stored !== null && typeof stored === 'object' ? stored : {};
    } catch {
      return {};  // no storage, or not ours to read
    }
  }

  const remembered = readRemembered();
  const current = {};
  for (const name of Object.keys(kSettings)) {
    const choices = kSettings[name].values;
    const given = [address.get(name), remembered[name]].find(value => choices.includes(value));
    current[name] = given === undefined ? choices[0] : given;
  }
  // The game draws the wipe: the remembered pace goes to it with the address's options.
  if (!address.has('wipe') && current.wipe !== 'paced') Module['arguments'].push('--wipe', current.wipe);

  // The picture's shape and scaling as the layout reads them.
  function showPicture() {
    tileengPage.squarePixels = current.aspect === 'square';
    tileengPage.integerScale = current['integer-scale'] === '1';
  }
  showPicture();

  const listeners = [];
  tileengPage.settings = {
    get(name) { return current[name]; },
    set(name, value) {
      if (!(name in kSettings) || !kSettings[name].values.includes(value) || current[name] === value) return;
      current[name] = value;
      remembered[name] = value;
      try {
        localStorage.setItem(kRemembered, JSON.stringify(remembered));
      } catch {
        // a browser that keeps nothing: the setting lasts for this visit
      }
      for (const listener of listeners) listener(name, value);
    },
    onChange(listener) { listeners.push(listener); },
  };

  tileengPage.settings.onChange((name, value) => {
    if (name === 'aspect' || name === 'integer-scale') {
      showPicture();
      tileengPage.layout.refresh();
    }
    if (name === 'wipe' && typeof _tileeng_choose_wipe === 'function' && tileengPage.ended === null)
      _tileeng_choose_wipe(value === 'instant' ? 1 : 0);
  });

  // The panel: one choice a setting, opened and closed by the "Settings" button.
  const panel = document.createElement('form');
  panel.id = 'settings';
  panel.hidden = true;
  panel.setAttribute('aria-label', 'Settings');
  for (const name of Object.keys(kSettings)) {
    const setting = kSettings[name];
    const label = document.createElement('label');
    label.textContent = setting.label + ' ';
    const select = document.createElement('select');
    select.name = name;
    setting.values.forEach((value, i) => select.add(new Option(setting.words[i], value)));
    select.value = current[name];
    select.addEventListener('change', () => tileengPage.settings.set(name, select.value));
    label.append(select);
    panel.append(label, ' ');
  }
  panel.addEventListener('submit', event => event.preventDefault());

  const open = document.createElement('button');
  open.id = 'open-settings';
  open.type = 'button';
  open.textContent = 'Settings';
  open.setAttribute('aria-expanded', 'false');
  open.addEventListener('click', () => {
    panel.hidden = !panel.hidden;
    open.setAttribute('aria-expanded', String(!panel.hidden));
  });
  document.getElementById('screenshot').after(open);
  document.getElementById('keys').after(panel);
})();
