// The page's worker: converts one file at a time with the WebAssembly
// module, so the page stays responsive while a batch converts. The module
// reads the file through readFileSlice, one Blob.slice at a time: only the
// bytes the reader asks for are ever read.
"use strict";

importScripts("tessaro.js");

let current = null;   // the File being converted
let bytesRead = 0;    // bytes of it read so far
let abortedMessage = "";  // what a file fails with when the module stops
const reader = new FileReaderSync();

function readFileSlice(begin, end) {
  try {
    const bytes = new Uint8Array(reader.readAsArrayBuffer(current.slice(begin, end)));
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
    if (!abortedMessage) abortedMessage = module.UTF8ToString(module._tessaro_aborted_message());
    return module;
  });
}

let moduleReady = startModule();
moduleReady.then(() => postMessage({ type: "ready" }));

// Copies every output out of the module's memory, so the conversion can be
// released and the buffers handed to the page without copying again.
function takeOutputs(module, conversion) {
  const outputs = {};
  const files = [];
  const count = module._tessaro_output_count(conversion);
  for (let index = 0; index < count; index++) {
    const name = module.UTF8ToString(module._tessaro_output_name(conversion, index));
    const data = module._tessaro_output_data(conversion, index);
    const size = module._tessaro_output_size(conversion, index);
    const output = {
      name,
      width: module._tessaro_output_width(conversion, index),
      height: module._tessaro_output_height(conversion, index),
      bytes: module.HEAPU8.slice(data, data + size),
    };
    if (module._tessaro_output_is_file(conversion, index)) files.push(output);
    else outputs[name] = output;
  }
  return { outputs, files };
}

// The file's name in the module's memory, for as long as `use` runs.
function withName(module, name, use) {
  const length = module.lengthBytesUTF8(name) + 1;
  const pointer = module._malloc(length);
  try {
    module.stringToUTF8(name, pointer, length);
    return use(pointer);
  } finally {
    module._free(pointer);
  }
}

function convert(module, file, options) {
  current = file;
  bytesRead = 0;
  const conversion = withName(module, file.name, (name) =>
    module._tessaro_convert(name, file.size, options.side, options.transparent ? 1 : 0, options.ground));
  try {
    const error = module.UTF8ToString(module._tessaro_error(conversion));
    return error ? { error } : takeOutputs(module, conversion);
  } finally {
    module._tessaro_release(conversion);
    current = null;
  }
}

// What the worker itself fetched (its script and the module), for checking
// that the page asks no other host for anything.
function resources() {
  return { type: "resources", urls: performance.getEntriesByType("resource").map((entry) => entry.name) };
}

onmessage = async (event) => {
  if (event.data.type === "resources") {
    postMessage(resources());
    return;
  }
  const { id, file, options } = event.data;
  const module = await moduleReady;
  const started = performance.now();
  let result;
  try {
    result = convert(module, file, options);
  } catch {
    // The module stopped (it ran out of memory it could not report as an
    // error, or trapped): this file fails with our message, never the
    // engine's text, and a fresh module takes the next one.
    result = { error: abortedMessage };
    moduleReady = startModule();
  }
  result.type = "converted";
  result.id = id;
  result.bytesRead = bytesRead;
  result.milliseconds = performance.now() - started;
  const buffers = result.outputs
    ? [...Object.values(result.outputs), ...result.files].map((output) => output.bytes.buffer)
    : [];
  postMessage(result, buffers);
};
