// The page: takes files from the file input or dropped anywhere, has the
// worker convert each with the chosen options, and shows every result: the
// tiles and the imported picture at 1:1 and zoomed, a small floor laid from
// each tile, and the files to download. Nothing is sent anywhere.
"use strict";

const worker = new Worker("worker.js");
window.tessaroWorker = worker;  // for the browser tests
const entries = [];      // one per file, in the order they were given
const waiting = new Map(); // job id -> entry
let nextJob = 1;

const $ = (id) => document.getElementById(id);
const FLOOR_TILES = 4;   // the floor preview is FLOOR_TILES x FLOOR_TILES tiles
const TYPES = { bmp: "image/bmp", png: "image/png" };

function element(tag, properties = {}, children = []) {
  const node = Object.assign(document.createElement(tag), properties);
  node.append(...children);
  return node;
}

function readOptions() {
  const size = $("size");
  const ground = document.querySelector("input[name=ground]:checked").value;
  const colour = ground === "white" ? 0xffffff : parseInt($("colour").value.slice(1), 16);
  return { side: size.valueAsNumber, transparent: ground === "transparent", ground: colour };
}

function zoom() {
  return $("zoom").valueAsNumber;
}

function setBusy() {
  document.documentElement.dataset.busy = waiting.size > 0 ? "true" : "false";
}

function convert(entry) {
  entry.job = nextJob++;
  entry.requestedAt = performance.now();
  waiting.set(entry.job, entry);
  entry.section.dataset.state = "converting";
  setBusy();
  worker.postMessage({ type: "convert", id: entry.job, file: entry.file, options: readOptions() });
}

function addFiles(files) {
  for (const file of files) {
    const entry = { file, job: 0, urls: [], section: element("section", { className: "result" }) };
    entry.section.append(element("h2", { textContent: file.name }), element("p", { className: "note", textContent: "Converting…" }));
    $("results").append(entry.section);
    entries.push(entry);
    convert(entry);
  }
  $("empty").hidden = entries.length > 0;
}

// A canvas holding the pixels at 1:1, shown `scale` times larger with every
// pixel kept square and sharp.
function pictureCanvas(pixels, scale) {
  const canvas = element("canvas", { width: pixels.width, height: pixels.height });
  const image = new ImageData(new Uint8ClampedArray(pixels.bytes.buffer), pixels.width, pixels.height);
  canvas.getContext("2d").putImageData(image, 0, 0);
  setScale(canvas, scale);
  return canvas;
}

function setScale(canvas, scale) {
  canvas.dataset.scale = scale;
  canvas.style.width = `${canvas.width * scale}px`;
  canvas.style.height = `${canvas.height * scale}px`;
}

function figure(caption, canvas) {
  return element("figure", {}, [canvas, element("figcaption", { textContent: caption })]);
}

function zoomText(scale) {
  return `${scale}×`;
}

function rowLabel(text, zoomed) {
  const label = element("h3", { className: "row-label", textContent: text });
  if (zoomed) label.append(" ", element("span", { className: "zoom-label", textContent: zoomText(zoom()) }));
  return label;
}

function pictureRow(outputs, scale, className) {
  return element("div", { className: `pictures ${className}` }, [
    figure("RF", pictureCanvas(outputs.rf, scale)),
    figure("Imported", pictureCanvas(outputs.imported, scale)),
    figure("LF", pictureCanvas(outputs.lf, scale)),
  ]);
}

// Tiles laid on the 2N x N grid, back to front: the diamonds of (2N - 2) x N
// tiles meet there without gaps or overlaps, so any seam in the texture
// shows at once.
async function floorCanvas(tile, scale) {
  const side = tile.height;
  const span = FLOOR_TILES - 1;
  const canvas = element("canvas", { width: 2 * side * span + tile.width, height: side * span + side });
  const image = await createImageBitmap(new ImageData(new Uint8ClampedArray(tile.bytes.buffer), tile.width, tile.height));
  const context = canvas.getContext("2d");
  for (let row = 0; row < FLOOR_TILES; row++)
    for (let column = 0; column < FLOOR_TILES; column++)
      context.drawImage(image, (column - row + span) * side, ((column + row) * side) / 2);
  image.close();
  setScale(canvas, scale);
  return canvas;
}

// The files under the names the command-line tool gives them.
function downloadLinks(entry, files) {
  const links = [];
  for (const file of files) {
    const url = URL.createObjectURL(new Blob([file.bytes], { type: TYPES[file.name.slice(-3)] }));
    entry.urls.push(url);
    links.push(element("a", { href: url, download: file.name, textContent: file.name, className: "download" }));
  }
  return element("p", { className: "downloads" }, links);
}

function releaseUrls(entry) {
  for (const url of entry.urls) URL.revokeObjectURL(url);
  entry.urls = [];
}

async function showResult(entry, result) {
  releaseUrls(entry);
  const heading = element("h2", { textContent: entry.file.name });
  if (result.error) {
    entry.section.replaceChildren(element("p", { className: "error", textContent: `${entry.file.name}: ${result.error}` }));
    entry.section.dataset.state = "failed";
    return;
  }
  const outputs = result.outputs;
  const scale = zoom();
  const floors = element("div", { className: "pictures floors zoomed" }, [
    figure("RF", await floorCanvas(outputs.rf_floor, scale)),
    figure("LF", await floorCanvas(outputs.lf_floor, scale)),
  ]);
  entry.section.replaceChildren(heading, downloadLinks(entry, result.files),
    rowLabel("Actual size", false), pictureRow(outputs, 1, "actual"),
    rowLabel("Zoomed", true), pictureRow(outputs, scale, "zoomed"),
    rowLabel(`Floor of ${FLOOR_TILES} × ${FLOOR_TILES} tiles, zoomed`, true), floors);
  entry.section.dataset.state = "done";
  entry.section.dataset.milliseconds = result.milliseconds.toFixed(1);
  entry.section.dataset.bytesRead = result.bytesRead;
  // From the file chosen (or the options changed) to its pictures painted.
  requestAnimationFrame(() => {
    entry.section.dataset.shownAfter = (performance.now() - entry.requestedAt).toFixed(1);
  });
}

worker.onmessage = async (event) => {
  const message = event.data;
  if (message.type === "ready") {
    document.documentElement.dataset.state = "ready";
    document.documentElement.dataset.readyAfter = performance.now().toFixed(1);
    return;
  }
  if (message.type !== "converted") return;
  const entry = waiting.get(message.id);
  waiting.delete(message.id);
  // A result of an older job of the same file (the options changed since) is
  // dropped; the newer one is on its way.
  if (entry && entry.job === message.id) await showResult(entry, message);
  setBusy();
};

function applyZoom() {
  const scale = zoom();
  $("zoom-value").value = zoomText(scale);
  for (const canvas of document.querySelectorAll(".zoomed canvas")) setScale(canvas, scale);
  for (const label of document.querySelectorAll(".zoom-label")) label.textContent = zoomText(scale);
}

function reconvertAll() {
  if (!$("size").checkValidity()) return;
  for (const entry of entries) convert(entry);
}

$("files").addEventListener("change", (event) => {
  addFiles(event.target.files);
  event.target.value = "";  // choosing the same file again converts it again
});
$("size").addEventListener("change", reconvertAll);
$("colour").addEventListener("change", () => {
  document.querySelector("input[name=ground][value=colour]").checked = true;
  reconvertAll();
});
for (const radio of document.querySelectorAll("input[name=ground]")) radio.addEventListener("change", reconvertAll);
$("zoom").addEventListener("input", applyZoom);
$("options").addEventListener("submit", (event) => event.preventDefault());

// Files dropped anywhere on the page.
let dragDepth = 0;
window.addEventListener("dragenter", (event) => {
  event.preventDefault();
  dragDepth++;
  $("drop-hint").hidden = false;
});
window.addEventListener("dragleave", () => {
  dragDepth = Math.max(0, dragDepth - 1);
  if (dragDepth === 0) $("drop-hint").hidden = true;
});
window.addEventListener("dragover", (event) => event.preventDefault());
window.addEventListener("drop", (event) => {
  event.preventDefault();
  dragDepth = 0;
  $("drop-hint").hidden = true;
  addFiles(event.dataTransfer.files);
});

document.documentElement.dataset.busy = "false";
