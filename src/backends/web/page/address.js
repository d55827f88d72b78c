// SPDX-License-Identifier: GPL-2.0-or-later
// The page's address takes the command line's options by name: ?clock=12:00:00.35&aspect=square.
// The page's own settings among them are read by settings.js.
// Each becomes "--name value" for the game, which refuses what it does not know.
(function () {
  'use strict';
  const options = new URLSearchParams(location.search);
  const gameArguments = [];
  options.forEach((value, name) => gameArguments.push('--' + name, value));
  Module['arguments'] = gameArguments;
})();
