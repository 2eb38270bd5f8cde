// The page's worker: converts the chosen Tiled maps and tilesets whole,
// then the chosen textures one at a time with the WebAssembly module, so
// the page stays responsive while a batch converts, then makes the batch's
// tileset and packs the zips. The maps' module is loaded only once a Tiled
// file is chosen. The modules read each
// file through readFileSlice, one Blob.slice at a time: only the bytes the
// reader asks for are ever read.
"use strict";

importScripts("tessaro.js", "fflate.js");

let files = [];       // the Files of the batch being converted
let bytesRead = 0;    // bytes read of the file being converted
let latestBatch = 0;  // a batch stops once a newer one is asked for
let abortedMessage = "";  // what a file fails with when the module stops
const reader = new FileReaderSync();

// Small files are read whole, all at once, when a batch starts: a
// synchronous read of a slice costs about a millisecond however small it is,
// and each file's first bytes are read twice (to tell a Tiled file from a
// picture, then to convert it).
const WHOLE_FILE_LIMIT = 64 * 1024;       // one block of the modules' reads
const WHOLE_FILES_BUDGET = 64 * 2 ** 20;  // for all the files of a batch
let wholeFiles = new WeakMap();           // File -> its bytes

async function readSmallFiles(chosen) {
  const whole = new WeakMap();
  const small = [];
  let budget = WHOLE_FILES_BUDGET;
  for (const file of chosen) {
    if (file.size > WHOLE_FILE_LIMIT || file.size > budget) continue;
    budget -= file.size;
    small.push(file);
  }
  // A file that cannot be read so is read slice by slice, which says why.
  await Promise.all(small.map((file) => file.arrayBuffer().then(
    (buffer) => whole.set(file, new Uint8Array(buffer)), () => {})));
  return whole;
}

function readFileSlice(index, begin, end) {
  const whole = wholeFiles.get(files[index]);
  if (whole) {
    const bytes = whole.subarray(Math.min(begin, whole.length), Math.min(end, whole.length));
    bytesRead += bytes.length;
    return bytes;
  }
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
let mapsReady = null;  // the maps' module, started when first needed

function startMapsModule() {
  if (typeof createTessaroMaps === "undefined") importScripts("tessaro-maps.js");
  return createTessaroMaps().then((module) => {
    module.readFileSlice = readFileSlice;
    module.fileSize = (index) => files[index].size;
    return module;
  });
}
const stoppedModules = new WeakSet();  // modules that stopped, never called again

function moduleStopped(module) {
  return stoppedModules.has(module);
}
moduleReady.then((module) =>
  postMessage({ type: "ready", tables: JSON.parse(module.UTF8ToString(module._tessaro_page_tables())) }));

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

function newKit(module, names, options) {
  return withStrings(module, names, (namesPointer) =>
    withStrings(module, [settingsOf(options)], (_, [settings]) =>
      module._tessaro_kit_new(namesPointer, names.length, settings)));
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

// What a chosen file is to the module (see tessaro_maps_role).
const TEXTURE = 0;

// The chosen Tiled files converted whole into one zip, as the tool converts
// them, with each one's failure or left-out lines.
function makeMaps(module, maps, batch) {
  const started = performance.now();
  const result = take(module, module._tessaro_maps_convert(maps));
  const message = { type: "map", batch, lines: [] };
  const count = module._tessaro_maps_line_count(maps);
  for (let index = 0; index < count; index++)
    message.lines.push({
      file: module.UTF8ToString(module._tessaro_maps_line_file(maps, index)),
      text: module.UTF8ToString(module._tessaro_maps_line_text(maps, index)),
      failure: module._tessaro_maps_line_failure(maps, index) === 1,
    });
  if (result.error) message.error = result.error;
  else if (result.files.length > 0) {
    message.name = module.UTF8ToString(module._tessaro_maps_name(maps));
    message.zip = zip(result.files);
  }
  message.milliseconds = performance.now() - started;
  return message;
}

// The chosen maps' layers that could stand, each with whether its own
// property stands it already (see tessaro_maps_layer_stands).
function layersOf(module, maps) {
  const layers = [];
  const count = module._tessaro_maps_layer_count(maps);
  for (let index = 0; index < count; index++)
    layers.push({ name: module.UTF8ToString(module._tessaro_maps_layer_name(maps, index)),
                  standsByItself: module._tessaro_maps_layer_stands(maps, index) === 1 });
  return layers;
}

// True when any chosen file is a map or tileset of Tiled, told by the
// page's module from its first bytes.
async function anyTiledFile(chosen) {
  const module = await moduleReady;
  files = chosen;
  return chosen.some((_, index) => module._tessaro_is_tiled_file(index) === 1);
}

// Tells the chosen Tiled files and the pictures they show, and converts
// them; returns every chosen file's role, or null when none is a Tiled
// file. A module that stops fails the maps with our message.
async function convertMaps(batch, chosen, stand) {
  if (!(await anyTiledFile(chosen))) return null;
  if (!mapsReady) mapsReady = startMapsModule();
  const module = await mapsReady;
  files = chosen;
  let maps = 0;
  let roles = null;
  try {
    maps = withStrings(module, chosen.map((file) => file.name), (names) => module._tessaro_maps_new(names, chosen.length));
    if (module._tessaro_maps_any(maps) !== 1) return null;
    roles = chosen.map((_, index) => module._tessaro_maps_role(maps, index));
    const layers = layersOf(module, maps);
    postMessage({ type: "roles", batch, roles, layers });
    await nextTurn();
    if (batch !== latestBatch) return roles;
    files = chosen;
    // Only names the chosen maps have: a layer chosen before a map was
    // taken away stands no more.
    const standing = stand.filter((name) => layers.some((layer) => layer.name === name));
    if (standing.length > 0)
      withStrings(module, standing, (names) => module._tessaro_maps_stand(maps, names, standing.length));
    send(makeMaps(module, maps, batch));
    return roles;
  } catch {
    stoppedModules.add(module);
    mapsReady = startMapsModule();
    if (roles) send({ type: "map", batch, error: abortedMessage, lines: [] });
    return roles;
  } finally {
    if (maps && !moduleStopped(module)) module._tessaro_maps_release(maps);
  }
}

function convertInput(module, kit, index, batch, withFiles) {
  bytesRead = 0;
  const started = performance.now();
  const result = take(module, module._tessaro_kit_convert(kit, index));
  if (!result.error && withFiles) result.files = take(module, module._tessaro_kit_files(kit, index)).files;
  result.type = "converted";
  result.batch = batch;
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
  if (message.zip) buffers.push(message.zip.buffer);
  if (message.preview) buffers.push(message.preview.buffer);
  postMessage(message, buffers);
}

function plan(module, kit, numbers) {
  const inputs = [];
  const count = module._tessaro_kit_input_count(kit);
  const number = (file) => (file < 0 ? file : numbers[file]);
  for (let index = 0; index < count; index++)
    inputs.push({ file: number(module._tessaro_kit_input_file(kit, index)),
                  side: number(module._tessaro_kit_input_side(kit, index)) });
  return { error: module.UTF8ToString(module._tessaro_kit_error(kit)), inputs };
}

// Converts the batch's inputs from `first` on, each with its files; with a
// tileset, the tileset comes first and the files after it. Then the zip of
// every file's outputs. When the module stops (it ran out of memory it could
// not report as an error, or trapped) the input it was on fails with our
// message, never the engine's text; a fresh module takes the inputs after
// it, and the tileset, whose tiles went with the old module, is not made.
// `numbers` gives each of `chosen` its number among all the files the
// page chose, which the messages carry.
async function runBatch(batch, chosen, options, numbers, first = 0) {
  const module = await moduleReady;
  files = chosen;
  const kit = newKit(module, chosen.map((file) => file.name), options);
  const { error, inputs } = plan(module, kit, numbers);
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
      Object.assign(result, inputs[index]);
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
      if (batch === latestBatch) await runBatch(batch, chosen, options, numbers, index + 1);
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
  const whole = await readSmallFiles(chosen);
  if (batch !== latestBatch) return;
  wholeFiles = whole;
  const roles = await convertMaps(batch, chosen, options.stand || []);
  if (batch !== latestBatch) return;
  const numbers = chosen.map((_, index) => index).filter((index) => !roles || roles[index] === TEXTURE);
  if (numbers.length > 0) await runBatch(batch, numbers.map((index) => chosen[index]), options, numbers);
  else send({ type: "finished", batch });
};
