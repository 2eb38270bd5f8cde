// What the page's worker and its helpers share: the chosen files as the
// WebAssembly module reads them, the module started, and the calls that
// pass names and settings in and results out.
"use strict";

// The batch's files as the module reads them through readFileSlice: each
// chosen file's name and size, with its bytes when the page read it whole
// (a small file), else the File, read one Blob.slice at a time.
const chosenFiles = {
  files: [],              // { name, size, file? } for each file of the batch being converted
  whole: new WeakMap(),   // one of those -> its bytes
  bytesRead: 0,           // bytes read of the file being converted
};
const sliceReader = new FileReaderSync();

// The bytes the page read, by the file of the batch they are of.
function wholeFilesOf(files, whole) {
  const byFile = new WeakMap();
  for (const [index, bytes] of whole) byFile.set(files[index], bytes);
  return byFile;
}

function readFileSlice(index, begin, end) {
  const chosen = chosenFiles.files[index];
  const whole = chosenFiles.whole.get(chosen);
  if (whole) {
    const bytes = whole.subarray(Math.min(begin, whole.length), Math.min(end, whole.length));
    chosenFiles.bytesRead += bytes.length;
    return bytes;
  }
  try {
    const bytes = new Uint8Array(sliceReader.readAsArrayBuffer(chosen.file.slice(begin, end)));
    chosenFiles.bytesRead += bytes.length;
    return bytes;
  } catch (error) {
    return null;  // the module reports a read error for this file
  }
}

function connectFiles(module) {
  module.readFileSlice = readFileSlice;
  module.fileSize = (index) => chosenFiles.files[index].size;
  return module;
}

// Copies every output out of the module's memory, so the result can be
// released and the buffers handed on without copying again.
function takeOutputs(module, conversion) {
  const pictures = [];
  const outputs = [];
  const count = module._tessaro_output_count(conversion);
  for (let index = 0; index < count; index++) {
    const data = module._tessaro_output_data(conversion, index);
    const output = {
      name: module.UTF8ToString(module._tessaro_output_name(conversion, index)),
      texture: module.UTF8ToString(module._tessaro_output_texture(conversion, index)),
      width: module._tessaro_output_width(conversion, index),
      height: module._tessaro_output_height(conversion, index),
      bytes: module.HEAPU8.slice(data, data + module._tessaro_output_size(conversion, index)),
    };
    (module._tessaro_output_is_file(conversion, index) ? outputs : pictures).push(output);
  }
  return { pictures, files: outputs };
}

// Reads a result and releases it.
function take(module, conversion) {
  try {
    const error = module.UTF8ToString(module._tessaro_error(conversion));
    return error ? { error } : takeOutputs(module, conversion);
  } finally {
    module._tessaro_release(conversion);
  }
}

// The names in the module's memory, each ending in a zero byte, for as long
// as `use` runs.
function withStrings(module, strings, use) {
  const lengths = strings.map((text) => module.lengthBytesUTF8(text) + 1);
  const pointer = module._malloc(lengths.reduce((sum, length) => sum + length, 1));
  try {
    const pointers = [];
    let at = pointer;
    strings.forEach((text, index) => {
      module.stringToUTF8(text, at, lengths[index]);
      pointers.push(at);
      at += lengths[index];
    });
    return use(pointer, pointers);
  } finally {
    module._free(pointer);
  }
}

// The kit's settings as one text: a line for each control set, "NAME=VALUE"
// or a switch's "NAME", named as the converter's table of options names them.
function settingsOf(options) {
  const lines = [`size=${options.size}`, `ground=${options.ground}`];
  if (options.blocks) lines.push("blocks", `shade=${options.shade}`);
  if (options.slice) lines.push(`slice=${options.slice}`);
  if (options.tileset) lines.push(`tileset=${options.tileset}`, `tiled-format=${options.tiledFormat}`);
  if (options.terrains) lines.push("terrains");
  return lines.join("\n");
}

// What a kit makes of the batch (the module's PageKitPart).
const KIT_PART = { everything: 0, tilesetOnly: 1, allButTileset: 2 };

function newKit(module, names, options, part) {
  return withStrings(module, names, (namesPointer) =>
    withStrings(module, [settingsOf(options)], (_, [settings]) =>
      module._tessaro_kit_new(namesPointer, names.length, settings, part)));
}

// Lets a message that arrived meanwhile (a newer batch, a band to
// compress) be taken.
function nextTurn() {
  return new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => resolve();
    channel.port2.postMessage(null);
  });
}

// The bytes copied into the module's memory for as long as `use(pointer)`
// runs.
function withBytes(module, bytes, use) {
  const pointer = module._malloc(Math.max(1, bytes.length));
  try {
    module.HEAPU8.set(bytes, pointer);
    return use(pointer);
  } finally {
    module._free(pointer);
  }
}

// Compresses one band of a picture's rows (as the kit's painter gave them);
// null when the module cannot.
function compressBand(module, request) {
  const band = withBytes(module, request.rows, (pointer) => module._tessaro_png_band(
    request.width, request.height, request.effort, request.band, pointer, request.rows.length));
  if (!band) return null;
  try {
    const data = module._tessaro_band_data(band);
    return { deflated: module.HEAPU8.slice(data, data + module._tessaro_band_size(band)),
             adler: module._tessaro_band_adler(band) >>> 0, length: module._tessaro_band_length(band) };
  } finally {
    module._tessaro_band_release(band);
  }
}
