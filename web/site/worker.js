// The page's worker: converts the chosen Tiled maps and tilesets whole,
// then the chosen textures one at a time with the WebAssembly module, so
// the page stays responsive while a batch converts, then makes the batch's
// tileset and packs the zips. Helpers, each with a module of its own, make
// each texture's files and compress the tileset's pictures band by band
// meanwhile, so a batch runs on several cores; the files are the same as
// this worker alone would make. One more helper warms the modules up as the
// page opens. The maps' module is loaded only once a Tiled file is chosen.
// The modules read each file through readFileSlice, from the bytes the page
// read or one Blob.slice at a time: only the bytes the reader asks for are
// ever read.
"use strict";

importScripts("tessaro.js", "module-calls.js");

let latestBatch = 0;  // a batch stops once a newer one is asked for
let abortedMessage = "";  // what a file fails with when the module stops

// A stopped module can say nothing, so its words for stopping are read
// while the first one runs.
function startModule() {
  return createTessaro().then((module) => {
    connectFiles(module);
    if (!abortedMessage) abortedMessage = module.UTF8ToString(module._tessaro_aborted_message());
    return module;
  });
}

let moduleReady = startModule();
let mapsReady = null;  // the maps' module, started when first needed

function startMapsModule() {
  if (typeof createTessaroMaps === "undefined") importScripts("tessaro-maps.js");
  return createTessaroMaps().then(connectFiles);
}
const stoppedModules = new WeakSet();  // modules that stopped, never called again

function moduleStopped(module) {
  return stoppedModules.has(module);
}

// The helpers: one for each core beyond the page's and this worker's, up to
// HELPERS_AT_MOST, started once this worker is ready so they never delay it.
const HELPERS_AT_MOST = 6;
// Fewer when the page's address asks for fewer ("?helpers=0"), which it
// hands on in this worker's.
const helpersAllowed = (() => {
  const asked = new URLSearchParams(self.location.search).get("helpers");
  return asked === null ? HELPERS_AT_MOST : Math.min(HELPERS_AT_MOST, Math.max(0, Number.parseInt(asked, 10) || 0));
})();
let helpers = [];
const pendingBands = new Map();  // request number -> { helper, resolve }
// Buffers the helpers gave back, to paint the next bands into: copying a
// band into a buffer already in use is several times faster than into a
// new one.
let spareBuffers = [];
let bandsAsked = 0;
let share = null;  // the batch whose files the helpers are making (startShares)

function helperCount() {
  return Math.min(helpersAllowed, Math.max(0, (navigator.hardwareConcurrency || 1) - 2));
}

function startHelpers() {
  const count = helperCount();
  for (let index = 0; index < count; index++) {
    let helper;
    try {
      helper = new Worker("helper.js");
    } catch {
      break;
    }
    helper.onmessage = (event) => fromHelper(helper, event.data);
    helper.onerror = () => loseHelper(helper);
    helpers.push(helper);
  }
}

// The browser compiles a module's code optimised only once it has run a
// while, and a call keeps the code it began with: the first batch would run
// several times slower, its pictures' bands above all. One more helper,
// beside the others so as to keep none of them from the first batch, runs
// a small made-up batch and closes; the page's modules share what it had
// compiled.
function startWarmUp() {
  try {
    const warmer = new Worker("helper.js");
    warmer.onerror = () => {};
    warmer.postMessage({ type: "warm-up" });
  } catch {
    // Without it the first batch only runs slower.
  }
}
// It starts with this worker, beside its own module, so that the bands are
// warm by the time a map chosen at once is converted; a page that asks for
// no helpers has no warm-up either.
if (helperCount() > 0) startWarmUp();

// A helper that failed is asked nothing more: its bands are compressed
// here, and the inputs of its share it had not converted fail with our
// message.
function loseHelper(helper) {
  helpers = helpers.filter((other) => other !== helper);
  for (const [id, pending] of pendingBands)
    if (pending.helper === helper) {
      pendingBands.delete(id);
      pending.resolve({ failed: true });
    }
  if (share) share.helperLost(helper);
}

function fromHelper(helper, message) {
  if (message.type === "band") {
    if (message.spare) spareBuffers.push(message.spare);
    const pending = pendingBands.get(message.id);
    pendingBands.delete(message.id);
    if (pending) pending.resolve(message);
  } else if (share && message.batch === share.batch) {
    if (message.type === "converted") share.arrived(message.input, message);
    else if (message.type === "share-done") share.helperDone(helper);
  }
}

moduleReady.then((module) => {
  postMessage({ type: "ready", tables: JSON.parse(module.UTF8ToString(module._tessaro_page_tables())) });
  startHelpers();
});

// The bytes of a std::vector the module handed back, copied out; the
// vector is released.
function takeBytes(module, bytes) {
  if (!bytes) throw new Error("the module made no bytes");
  try {
    const data = module._tessaro_bytes_data(bytes);
    return module.HEAPU8.slice(data, data + module._tessaro_bytes_size(bytes));
  } finally {
    module._tessaro_bytes_release(bytes);
  }
}

// PNG pictures are stored as they are (they are compressed already), the
// others deflated at the fastest level, which packs BMP tiles and texts
// nearly as small as the slower ones.
function zipMember(module, archive, output) {
  const deflate = /\.png$/i.test(output.name) ? 0 : 1;
  return takeBytes(module, withBytes(module, output.bytes, (pointer) => withStrings(module, [output.name],
    (_, [name]) => module._tessaro_zip_add(archive, name, pointer, output.bytes.length, deflate))));
}

function joined(parts) {
  const whole = new Uint8Array(parts.reduce((sum, part) => sum + part.length, 0));
  let at = 0;
  for (const part of parts) {
    whole.set(part, at);
    at += part.length;
  }
  return whole;
}

// Every file packed into one zip by the page's module, a member at a time,
// so that its memory holds one file at once however large the zip; null
// when the module stopped, which a fresh one replaces.
async function zip(outputs) {
  const module = await moduleReady;
  const now = new Date();
  let archive = 0;
  try {
    archive = module._tessaro_zip_new(now.getFullYear(), now.getMonth() + 1, now.getDate(), now.getHours(),
                                      now.getMinutes(), now.getSeconds());
    const parts = outputs.map((output) => zipMember(module, archive, output));
    parts.push(takeBytes(module, module._tessaro_zip_end(archive)));
    return joined(parts);
  } catch {
    stoppedModules.add(module);
    if ((await moduleReady) === module) moduleReady = startModule();
    return null;
  } finally {
    if (archive && !moduleStopped(module)) module._tessaro_zip_release(archive);
  }
}

// What a chosen file is to the module (see tessaro_maps_role).
const TEXTURE = 0;

// The chosen Tiled files converted whole, as the tool converts them: with
// helpers, the pictures compressed band by band by them.
async function convertedMaps(module, maps) {
  if (helpers.length === 0) return take(module, module._tessaro_maps_convert(maps));
  const begun = take(module, module._tessaro_maps_banded_begin(maps));
  if (begun.error) return begun;
  await bandedPictures(module, module._tessaro_maps_banded(maps));
  return take(module, module._tessaro_maps_banded_finish(maps));
}

// The chosen Tiled files converted whole into one zip, as the tool converts
// them, with each one's failure or left-out lines.
async function makeMaps(module, maps, batch) {
  const started = performance.now();
  const result = await convertedMaps(module, maps);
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
    message.zip = await zip(result.files);
    if (!message.zip) message.error = abortedMessage;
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
  chosenFiles.files = chosen;
  return chosen.some((_, index) => module._tessaro_is_tiled_file(index) === 1);
}

// Tells the chosen Tiled files and the pictures they show, and converts
// them; returns every chosen file's role, or null when none is a Tiled
// file. A module that stops fails the maps with our message.
async function convertMaps(batch, chosen, stand) {
  if (!(await anyTiledFile(chosen))) return null;
  if (!mapsReady) mapsReady = startMapsModule();
  const module = await mapsReady;
  chosenFiles.files = chosen;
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
    chosenFiles.files = chosen;
    // Only names the chosen maps have: a layer chosen before a map was
    // taken away stands no more.
    const standing = stand.filter((name) => layers.some((layer) => layer.name === name));
    if (standing.length > 0)
      withStrings(module, standing, (names) => module._tessaro_maps_stand(maps, names, standing.length));
    send(await makeMaps(module, maps, batch));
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
  chosenFiles.bytesRead = 0;
  const started = performance.now();
  const result = take(module, module._tessaro_kit_convert(kit, index));
  if (!result.error && withFiles) result.files = take(module, module._tessaro_kit_files(kit, index)).files;
  result.type = "converted";
  result.batch = batch;
  result.bytesRead = chosenFiles.bytesRead;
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

async function tilesetMessage(module, kit, batch, tileset, started) {
  const message = { type: "tileset", batch, milliseconds: performance.now() - started };
  if (!tileset.error) {
    message.leftOut = module.UTF8ToString(module._tessaro_kit_left_out(kit));
    message.zip = await zip(tileset.files);
    message.preview = tileset.files.find((file) => file.name.endsWith("_preview.png")).bytes;
  }
  if (tileset.error || !message.zip) {
    message.error = tileset.error || abortedMessage;
    delete message.preview;
  }
  return message;
}

async function makeTileset(module, kit, batch) {
  const started = performance.now();
  return tilesetMessage(module, kit, batch, take(module, module._tessaro_kit_tileset(kit)), started);
}

// Band `band` of picture `picture` as `banded` paints it (a kit's tileset,
// a map conversion), the rows before it first, copied out of the module
// into a spare buffer when one is large enough.
function paintedRows(module, banded, picture, band) {
  const rows = module._tessaro_banded_rows(banded, picture, band);
  if (!rows) throw new Error("no such band");
  try {
    const data = module._tessaro_bytes_data(rows);
    const size = module._tessaro_bytes_size(rows);
    const spare = spareBuffers.findIndex((buffer) => buffer.byteLength >= size);
    const copy = spare >= 0 ? new Uint8Array(spareBuffers.splice(spare, 1)[0], 0, size) : new Uint8Array(size);
    copy.set(module.HEAPU8.subarray(data, data + size));
    return copy;
  } finally {
    module._tessaro_bytes_release(rows);
  }
}

// A band compressed by the next helper, or here (in the page's module, which
// compresses whichever module painted) when there is none or it could not.
async function compressElsewhere(module, banded, picture, request) {
  const here = async () => compressBand(await moduleReady, request.rows ? request
    : { ...request, rows: paintedRows(module, banded, picture, request.band) });
  if (helpers.length === 0) return here();
  const helper = helpers[bandsAsked % helpers.length];
  const id = ++bandsAsked;
  const band = await new Promise((resolve) => {
    pendingBands.set(id, { helper, resolve });
    helper.postMessage({ type: "band", id, ...request }, [request.rows.buffer]);
  });
  if (!band.failed) return band;
  request.rows = null;  // handed to the helper
  return here();
}

function addBand(module, banded, picture, band, compressed) {
  if (!compressed) throw new Error("a band could not be compressed");
  const added = withBytes(module, compressed.deflated, (pointer) => module._tessaro_banded_add(
    banded, picture, band, pointer, compressed.deflated.length, compressed.adler, compressed.length));
  if (added !== 1) throw new Error("a band was refused");
}

// One picture: its bands painted here in turn and compressed by the
// helpers, a few at a time, and added in order.
async function bandedPicture(module, banded, picture) {
  const [width, height, effort, count] = [0, 1, 2, 3].map((what) => module._tessaro_banded_picture(banded, picture, what));
  const inFlight = 2 * helpers.length + 2;
  const pending = [];
  let added = 0;
  const addNext = async () => {
    addBand(module, banded, picture, added, await pending[added]);
    pending[added++] = null;
  };
  for (let band = 0; band < count; band++) {
    pending.push(compressElsewhere(module, banded, picture,
                                   { width, height, effort, band, rows: paintedRows(module, banded, picture, band) }));
    while (band + 1 - added >= inFlight) await addNext();
  }
  while (added < count) await addNext();
}

// Every picture of `banded`, each band by band.
async function bandedPictures(module, banded) {
  const pictures = module._tessaro_banded_pictures(banded);
  await Promise.all(Array.from({ length: pictures }, (_, picture) => bandedPicture(module, banded, picture)));
  spareBuffers = [];
}

// The tileset with the helpers: its texts written here, its pictures
// compressed band by band by them.
async function makeBandedTileset(module, kit, batch) {
  const started = performance.now();
  const begun = take(module, module._tessaro_kit_banded_begin(kit));
  if (begun.error) return tilesetMessage(module, kit, batch, begun, started);
  await bandedPictures(module, module._tessaro_kit_banded(kit));
  return tilesetMessage(module, kit, batch, take(module, module._tessaro_kit_banded_finish(kit)), started);
}

// Every file's outputs in one zip, once all are made.
async function finishBatch(batch, kept) {
  const started = performance.now();
  const done = { type: "finished", batch, allFilesTooLarge: kept.bytes > ALL_FILES_LIMIT };
  if (kept.length > 0) done.allFiles = await zip(kept);
  if (kept.length > 0 && !done.allFiles) done.allFilesError = abortedMessage;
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

// Each input's file and side file by their numbers among all the files the
// page chose (`inputs`, as the messages carry them) and among the batch's
// (`read`, as the module reads them).
function plan(module, kit, numbers) {
  const inputs = [];
  const read = [];
  const count = module._tessaro_kit_input_count(kit);
  const number = (file) => (file < 0 ? file : numbers[file]);
  for (let index = 0; index < count; index++) {
    const file = module._tessaro_kit_input_file(kit, index);
    const side = module._tessaro_kit_input_side(kit, index);
    inputs.push({ file: number(file), side: number(side) });
    read.push([file, side].filter((chosen) => chosen >= 0));
  }
  return { error: module.UTF8ToString(module._tessaro_kit_error(kit)), inputs, read };
}

// The small files' bytes a helper is given (a copy each), by their number
// among `chosen`: those of its inputs and their side files, or every file's
// when the batch cuts sheets into cells, whose planning reads them all. A
// batch of sheets whose small files hold more than HELPERS_SHARE_BYTES is
// not shared, so that no helper lacks a file it reads.
const HELPERS_SHARE_BYTES = 16 * 2 ** 20;

function smallFilesBytes(chosen) {
  return chosen.reduce((sum, file) => sum + (chosenFiles.whole.get(file)?.length || 0), 0);
}

function wholeFilesFor(chosen, needed) {
  const whole = [];
  chosen.forEach((file, index) => {
    const read = chosenFiles.whole.get(file);
    if (read && (!needed || needed.has(index))) whole.push([index, read]);
  });
  return whole;
}

// The helpers convert the inputs, every helpers.length-th input each, and
// their pictures and files go to the page; with a tileset, each once it has
// converted here too, for the tileset, and in its words when it failed here
// (an input the atlas has no room for, say). `done` settles once every
// helper has done its share.
function startShares(batch, chosen, options, { inputs, read }, kept) {
  const given = helpers.slice();
  const waiting = new Set(given);
  const shareOf = new Map(given.map((helper, number) => [helper, inputs.map((_, index) => index).filter(
    (index) => index % given.length === number)]));
  const delivered = new Set();
  const early = new Map();  // input -> its helper's message, come before it converted here
  const here = new Map();   // input -> null when it converted here, else its failure
  let settle;
  const state = {
    batch,
    done: new Promise((resolve) => { settle = resolve; }),
    arrived(input, message) {
      delivered.add(input);
      if (!here.has(input)) early.set(input, message);
      else if (here.get(input) === null) state.relay(input, message);
    },
    convertedHere(input, failure) {
      here.set(input, failure);
      if (failure) send(failure);
      else if (early.has(input)) state.relay(input, early.get(input));
      early.delete(input);
    },
    relay(input, message) {
      Object.assign(message, inputs[input]);
      keep(kept, message.files);
      send(message);
    },
    helperDone(helper) {
      waiting.delete(helper);
      if (waiting.size === 0) settle();
    },
    // A newer batch came: nothing more is waited for.
    abandon() {
      waiting.clear();
      settle();
    },
    helperLost(helper) {
      if (!waiting.has(helper)) return;
      for (const input of shareOf.get(helper))
        if (!delivered.has(input)) state.arrived(input, { type: "converted", batch, error: abortedMessage });
      state.helperDone(helper);
    },
  };
  share = state;
  given.forEach((helper) => {
    const needed = options.slice ? null : new Set(shareOf.get(helper).flatMap((input) => read[input]));
    helper.postMessage({ type: "share", batch, files: chosen, options, inputs: shareOf.get(helper),
                         whole: wholeFilesFor(chosen, needed) });
  });
  return state;
}

// Converts the batch's inputs from `first` on and shows each, each with its
// files (after the tileset when there is one); with helpers, they convert
// the inputs to show them and make their files, and the inputs converted
// here are the tileset's alone. Then the tileset, then the zip of every
// file's outputs. When the module stops (it ran out of memory it could not
// report as an error, or trapped) the input it was on fails with our
// message, never the engine's text; a fresh module takes the inputs after
// it, and the tileset, whose tiles went with the old module, is not made.
// `numbers` gives each of `chosen` its number among all the files the page
// chose, which the messages carry.
async function runBatch(batch, chosen, options, numbers, first = 0, run = { kept: [], shares: null }) {
  const module = await moduleReady;
  chosenFiles.files = chosen;
  // One file is converted here: handing it to a helper would only add the
  // way there and back.
  const shared = run.shares !== null || (first === 0 && helpers.length > 0 && chosen.length > 1 &&
                                         (!options.slice || smallFilesBytes(chosen) <= HELPERS_SHARE_BYTES));
  const kit = newKit(module, chosen.map((file) => file.name), options,
                     shared ? KIT_PART.tilesetOnly : KIT_PART.everything);
  const planned = plan(module, kit, numbers);
  const { error, inputs } = planned;
  if (first === 0) postMessage({ type: "planned", batch, error, inputs });
  if (first === 0 && shared && !error) run.shares = startShares(batch, chosen, options, planned, run.kept);
  const makesTileset = module._tessaro_kit_makes_tileset(kit) === 1 && first === 0;
  const converted = [];
  let index = first;
  let turnTaken = -Infinity;
  try {
    for (; index < inputs.length; index++) {
      if (run.shares && !makesTileset) {
        run.shares.convertedHere(index, null);
        continue;
      }
      // Other messages (a newer batch, the helpers' results) are taken
      // every few milliseconds, not after every input: each turn costs a
      // little.
      if (performance.now() - turnTaken > 8) {
        await nextTurn();
        turnTaken = performance.now();
        if (batch !== latestBatch) return;
        chosenFiles.files = chosen;
      }
      const result = convertInput(module, kit, index, batch, !makesTileset);
      Object.assign(result, inputs[index]);
      if (!result.error) converted.push(index);
      if (run.shares) {
        run.shares.convertedHere(index, result.error ? result : null);
        continue;
      }
      keep(run.kept, result.files);
      send(result);
    }
    if (error || first !== 0) return;
    if (makesTileset) {
      // The helpers hold their results back while the tileset is made, and
      // send them once it has gone to the page.
      for (const helper of run.shares ? helpers : []) helper.postMessage({ type: "hold", batch });
      try {
        send(await (run.shares ? makeBandedTileset(module, kit, batch) : makeTileset(module, kit, batch)));
      } finally {
        for (const helper of run.shares ? helpers : []) helper.postMessage({ type: "resume", batch });
      }
      // The module stopped packing the tileset's zip: its tiles went with it.
      if (moduleStopped(module)) {
        await finishWhenShared(batch, run);
        return;
      }
      if (!run.shares)
        for (const input of converted) {
          await nextTurn();
          if (batch !== latestBatch) return;
          const { files: outputs } = take(module, module._tessaro_kit_files(kit, input));
          keep(run.kept, outputs);
          send({ type: "files", batch, file: inputs[input].file, files: outputs });
        }
    }
    await finishWhenShared(batch, run);
  } catch {
    stoppedModules.add(module);
    moduleReady = startModule();
    if (index < inputs.length) {
      const failure = { type: "converted", batch, file: inputs[index].file, side: inputs[index].side, error: abortedMessage };
      if (run.shares) {
        // The helpers show the inputs after it; the tileset is not made.
        run.shares.convertedHere(index, failure);
        for (let after = index + 1; after < inputs.length; after++) run.shares.convertedHere(after, null);
      } else {
        send(failure);
        if (batch === latestBatch) await runBatch(batch, chosen, options, numbers, index + 1, run);
      }
    }
    if (first === 0 && batch === latestBatch) {
      if (options.tileset) send({ type: "tileset", batch, error: abortedMessage });
      await finishWhenShared(batch, run);
    }
    return;
  } finally {
    if (!moduleStopped(module)) module._tessaro_kit_release(kit);
  }
}

// The batch is finished once the helpers have made every file.
async function finishWhenShared(batch, run) {
  if (run.shares) await run.shares.done;
  if (batch === latestBatch) send(await finishBatch(batch, run.kept));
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
  const { batch, files: chosen, whole, options } = event.data;
  latestBatch = batch;
  if (share) share.abandon();
  share = null;
  chosenFiles.whole = wholeFilesOf(chosen, whole);
  const roles = await convertMaps(batch, chosen, options.stand || []);
  if (batch !== latestBatch) return;
  const numbers = chosen.map((_, index) => index).filter((index) => !roles || roles[index] === TEXTURE);
  if (numbers.length > 0) await runBatch(batch, numbers.map((index) => chosen[index]), options, numbers);
  else send({ type: "finished", batch });
};
