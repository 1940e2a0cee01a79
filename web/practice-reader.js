// Reads files for the Practice view's import with the practice module, one
// of several side by side: a class's year is tens of megabytes. Each message
// is a file's bytes; the answer, its sessions as the module reads them.
'use strict';
importScripts('velloquintarix-practice-@VQ_BUILD@.js');
const practice = VqPractice();
onmessage = function (event) {
  practice.then(function (module) {
    postMessage({read: module.read(event.data)});
  }).catch(function (error) {
    postMessage({error: String((error && error.message) || error)});
  });
};
