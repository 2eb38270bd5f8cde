// A helper of the page's worker, with a WebAssembly module of its own: it
// converts its share of a batch's textures, their pictures and files, and
// compresses bands of the tileset's pictures, so that a batch runs on
// several cores. A band asked for is compressed between two steps of the
// share: an input's pictures, its files. Asked to warm up, it runs a small
// made-up batch instead and closes.
"use strict";

importScripts("tessaro.js", "module-calls.js");

let latestBatch = 0;  // a share stops once a newer batch is asked for
let abortedMessage = "";  // what an input fails with when the module stops
let moduleReady = startModule();
const stoppedModules = new WeakSet();  // modules that stopped, never called again

function startModule() {
  return createTessaro().then((module) => {
    connectFiles(module);
    if (!abortedMessage) abortedMessage = module.UTF8ToString(module._tessaro_aborted_message());
    return module;
  });
}

// While the worker makes the batch's tileset, the share's results wait
// here, in order: taking them would keep the worker from the tileset's
// pictures, and the page from the tileset's zip.
let heldBack = null;

function post(message, buffers = []) {
  if (heldBack) heldBack.push([message, buffers]);
  else postMessage(message, buffers);
}

function sendConverted(message) {
  const buffers = [];
  for (const list of [message.pictures, message.files]) for (const output of list || []) buffers.push(output.bytes.buffer);
  post(message, buffers);
}

function resume() {
  const held = heldBack || [];
  heldBack = null;
  for (const [message, buffers] of held) postMessage(message, buffers);
}

// Each input of the share converted in turn, with its pictures and files.
// When the module stops, the input it was on fails with our message and a
// fresh module takes the inputs after it.
async function runShare(message, from = 0) {
  const { batch, files, options, inputs } = message;
  const module = await moduleReady;
  chosenFiles.files = files;
  chosenFiles.whole = message.wholeFiles;
  const kit = newKit(module, files.map((file) => file.name), options, KIT_PART.allButTileset);
  let at = from;
  try {
    for (; at < inputs.length; at++) {
      await nextTurn();
      if (batch !== latestBatch) return;
      chosenFiles.files = files;
      chosenFiles.whole = message.wholeFiles;
      chosenFiles.bytesRead = 0;
      const started = performance.now();
      const converted = take(module, module._tessaro_kit_convert(kit, inputs[at]));
      const bytesRead = chosenFiles.bytesRead;
      let milliseconds = performance.now() - started;
      // The bands asked for meanwhile go first: an input's files take as
      // long again as its pictures.
      await nextTurn();
      if (batch !== latestBatch) return;
      const filesStarted = performance.now();
      if (!converted.error) converted.files = take(module, module._tessaro_kit_files(kit, inputs[at])).files;
      milliseconds += performance.now() - filesStarted;
      Object.assign(converted, { type: "converted", batch, input: inputs[at], bytesRead, milliseconds });
      sendConverted(converted);
    }
    post({ type: "share-done", batch });
  } catch {
    stoppedModules.add(module);
    moduleReady = startModule();
    if (at < inputs.length) {
      sendConverted({ type: "converted", batch, input: inputs[at], error: abortedMessage });
      if (batch === latestBatch) await runShare(message, at + 1);
    }
  } finally {
    if (!stoppedModules.has(module)) module._tessaro_kit_release(kit);
  }
}

async function compress(request) {
  const module = await moduleReady;
  let band = null;
  try {
    band = compressBand(module, request);
  } catch {
    stoppedModules.add(module);
    moduleReady = startModule();
  }
  // The rows' buffer goes back too, for the worker to paint the next band
  // into.
  const spare = request.rows.buffer;
  if (!band) postMessage({ type: "band", id: request.id, failed: true, spare }, [spare]);
  else postMessage({ type: "band", id: request.id, ...band, spare }, [band.deflated.buffer, spare]);
}

// Runs a small made-up batch with a tileset once and closes: the worker
// starts one such helper beside the others, and every module of the page
// (the worker's, the helpers') then shares the code it had compiled.
async function warmUpAndClose() {
  try {
    (await moduleReady)._tessaro_warm_up();
  } finally {
    close();
  }
}

onmessage = (event) => {
  const message = event.data;
  if (message.type === "warm-up") {
    warmUpAndClose();
    return;
  }
  if (message.type === "band") {
    compress(message);
    return;
  }
  if (message.type === "hold") {
    if (message.batch === latestBatch) heldBack = heldBack || [];
    return;
  }
  if (message.type === "resume") {
    if (message.batch === latestBatch) resume();
    return;
  }
  if (message.type === "share") {
    latestBatch = message.batch;
    heldBack = null;  // an older batch's results, of no use now
    message.wholeFiles = wholeFilesOf(message.files, message.whole);
    runShare(message);
  }
};
