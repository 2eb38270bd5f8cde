// The page's worker: converts the chosen files one at a time with the
// WebAssembly module, so the page stays responsive while a batch converts,
// then makes the batch's tileset and packs the zips. The module reads each
// file through readFileSlice, one Blob.slice at a time: only the bytes the
// reader asks for are ever read.
"use strict";

importScripts("tessaro.js", "fflate.js");

let files = [];       // the Files of the batch being converted
let bytesRead = 0;    // bytes read of the file being converted
let latestBatch = 0;  // a batch stops once a newer one is asked for
let abortedMessage = "";  // what a file fails with when the module stops
const reader = new FileReaderSync();

function readFileSlice(index, begin, end) {
  try {
    const bytes = new Uint8Array(reader.readAsArrayBuffer(files[index].slice(begin, end)));
    bytesRead += bytes.length;
    return bytes;
  } catch (error) {
    return null;  // the module reports a read error for this file
  }
}

// A stopped module can say nothing, so its words for stopping are read
// while the first one runs.
function startModule() {
  return createTessaro().then((module) => {
    module.readFileSlice = readFileSlice;
    module.fileSize = (index) => files[index].size;
    if (!abortedMessage) abortedMessage = module.UTF8ToString(module._tessaro_aborted_message());
    return module;
  });
}

let moduleReady = startModule();
const stoppedModules = new WeakSet();  // modules that stopped, never called again

function moduleStopped(module) {
  return stoppedModules.has(module);
}
moduleReady.then(() => postMessage({ type: "ready" }));

// Copies every output out of the module's memory, so the result can be
// released and the buffers handed to the page without copying again.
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

function newKit(module, names, options) {
  const texts = [options.slice, options.tileset, options.tiledFormat];
  return withStrings(module, names, (namesPointer) =>
    withStrings(module, texts, (_, [slice, tileset, tiledFormat]) =>
      module._tessaro_kit_new(namesPointer, names.length, options.side, options.transparent ? 1 : 0, options.ground,
        options.blocks ? 1 : 0, options.shadeLeft, options.shadeRight, slice, tileset, tiledFormat,
        options.terrains ? 1 : 0)));
}

// Every file packed into one zip: PNG pictures stored as they are (they are
// compressed already), the others deflated at the fastest level, which
// packs BMP tiles and texts nearly as small as the slower ones.
function zip(outputs) {
  const members = {};
  for (const output of outputs) {
    const compressed = /\.png$/i.test(output.name);
    members[output.name] = [output.bytes, { level: compressed ? 0 : 1 }];
  }
  return fflate.zipSync(members);
}

// Lets a message that arrived meanwhile (a newer batch) be taken.
function nextTurn() {
  return new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => resolve();
    channel.port2.postMessage(null);
  });
}

function convertInput(module, kit, index, batch, withFiles) {
  bytesRead = 0;
  const started = performance.now();
  const result = take(module, module._tessaro_kit_convert(kit, index));
  if (!result.error && withFiles) result.files = take(module, module._tessaro_kit_files(kit, index)).files;
  result.type = "converted";
  result.batch = batch;
  result.file = module._tessaro_kit_input_file(kit, index);
  result.side = module._tessaro_kit_input_side(kit, index);
  result.bytesRead = bytesRead;
  result.milliseconds = performance.now() - started;
  return result;
}

// The zip of every file's outputs holds copies of them, so it is left out
// past this many bytes rather than let large tiles of many files take the
// browser's memory twice over.
const ALL_FILES_LIMIT = 256 * 2 ** 20;

// Keeps a copy of each file for the zip of them all (the originals go to
// the page), while they fit.
function keep(kept, files) {
  for (const file of files || []) {
    kept.bytes = (kept.bytes || 0) + file.bytes.length;
    if (kept.bytes > ALL_FILES_LIMIT) kept.length = 0;
    else kept.push({ name: file.name, bytes: file.bytes.slice() });
  }
}

function makeTileset(module, kit, batch) {
  const started = performance.now();
  const tileset = take(module, module._tessaro_kit_tileset(kit));
  const message = { type: "tileset", batch, milliseconds: performance.now() - started };
  if (tileset.error) {
    message.error = tileset.error;
  } else {
    message.leftOut = module.UTF8ToString(module._tessaro_kit_left_out(kit));
    message.zip = zip(tileset.files);
    message.preview = tileset.files.find((file) => file.name.endsWith("_preview.png")).bytes;
  }
  return message;
}

// Every file's outputs in one zip, once all are made.
function finishBatch(batch, kept) {
  const started = performance.now();
  const done = { type: "finished", batch, allFilesTooLarge: kept.bytes > ALL_FILES_LIMIT };
  if (kept.length > 0) done.allFiles = zip(kept);
  done.milliseconds = performance.now() - started;
  return done;
}

function send(message) {
  const buffers = [];
  for (const list of [message.pictures, message.files]) for (const output of list || []) buffers.push(output.bytes.buffer);
  if (message.allFiles) buffers.push(message.allFiles.buffer);
  if (message.zip) buffers.push(message.zip.buffer, message.preview.buffer);
  postMessage(message, buffers);
}

function plan(module, kit) {
  const inputs = [];
  const count = module._tessaro_kit_input_count(kit);
  for (let index = 0; index < count; index++)
    inputs.push({ file: module._tessaro_kit_input_file(kit, index), side: module._tessaro_kit_input_side(kit, index) });
  return { error: module.UTF8ToString(module._tessaro_kit_error(kit)), inputs };
}

// Converts the batch's inputs from `first` on, each with its files; with a
// tileset, the tileset comes first and the files after it. Then the zip of
// every file's outputs. When the module stops (it ran out of memory it could
// not report as an error, or trapped) the input it was on fails with our
// message, never the engine's text; a fresh module takes the inputs after
// it, and the tileset, whose tiles went with the old module, is not made.
async function runBatch(batch, chosen, options, first = 0) {
  const module = await moduleReady;
  files = chosen;
  const kit = newKit(module, chosen.map((file) => file.name), options);
  const { error, inputs } = plan(module, kit);
  if (first === 0) postMessage({ type: "planned", batch, error, inputs });
  const tilesetFirst = module._tessaro_kit_makes_tileset(kit) === 1 && first === 0;
  const kept = [];
  const converted = [];
  let index = first;
  try {
    for (; index < inputs.length; index++) {
      await nextTurn();
      if (batch !== latestBatch) return;
      files = chosen;
      const result = convertInput(module, kit, index, batch, !tilesetFirst);
      if (!result.error) converted.push(index);
      keep(kept, result.files);
      send(result);
    }
    if (error || first !== 0) return;
    if (tilesetFirst) {
      send(makeTileset(module, kit, batch));
      for (const input of converted) {
        await nextTurn();
        if (batch !== latestBatch) return;
        const { files: outputs } = take(module, module._tessaro_kit_files(kit, input));
        keep(kept, outputs);
        send({ type: "files", batch, file: inputs[input].file, files: outputs });
      }
    }
    send(finishBatch(batch, kept));
  } catch {
    stoppedModules.add(module);
    moduleReady = startModule();
    if (index < inputs.length) {
      send({ type: "converted", batch, file: inputs[index].file, side: inputs[index].side, error: abortedMessage });
      if (batch === latestBatch) await runBatch(batch, chosen, options, index + 1);
    }
    if (first === 0 && batch === latestBatch) {
      if (options.tileset) send({ type: "tileset", batch, error: abortedMessage });
      send({ type: "finished", batch });
    }
    return;
  } finally {
    if (!moduleStopped(module)) module._tessaro_kit_release(kit);
  }
}

// What the worker itself fetched (its scripts and the module), for checking
// that the page asks no other host for anything.
function resources() {
  return { type: "resources", urls: performance.getEntriesByType("resource").map((entry) => entry.name) };
}

onmessage = async (event) => {
  if (event.data.type === "resources") {
    postMessage(resources());
    return;
  }
  const { batch, files: chosen, options } = event.data;
  latestBatch = batch;
  await runBatch(batch, chosen, options);
};
