// The practice module's functions as the page calls them (web_practice_main.cpp
// has them), on the page and in its workers alike: each takes one text (a
// string, or a file's bytes as they are) and gives a text, or what its JSON says.
Module['vqCall'] = function (name, argument) {
  var bytes = typeof argument === 'string' ? null : new Uint8Array(argument);
  var size = bytes ? bytes.length + 1 : lengthBytesUTF8(argument) + 1;
  var text = _malloc(size);
  if (bytes) {
    HEAPU8.set(bytes, text);
    HEAPU8[text + bytes.length] = 0;
  } else {
    stringToUTF8(argument, text, size);
  }
  try {
    return UTF8ToString(Module[name](text));
  } finally {
    _free(text);
  }
};
Module['read'] = function (log) { return JSON.parse(Module['vqCall']('_vq_practice_read', log)); };
Module['keptOnce'] = function (logs) { return JSON.parse(Module['vqCall']('_vq_practice_kept_once', logs)); };
Module['report'] = function (logs) { return Module['vqCall']('_vq_practice_report', logs); };
