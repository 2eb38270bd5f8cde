// The page: takes files from the file input or dropped anywhere, has the
// worker convert them all with the chosen options, and shows every result:
// the tiles and the imported picture at 1:1 and zoomed, a small floor laid
// from each tile, the files to download, everything in one zip, and with a
// tileset name the tileset's zip and its preview; Tiled maps and tilesets
// chosen with their pictures converted whole into one zip. Nothing is sent
// anywhere.
"use strict";

// How many helpers the worker may start, when the address says
// ("?helpers=0"), handed on in the worker's own address; otherwise as many
// as the machine has cores to spare.
const helpersAsked = new URLSearchParams(location.search).get("helpers");
const worker = new Worker(helpersAsked === null ? "worker.js" : `worker.js?helpers=${encodeURIComponent(helpersAsked)}`);
window.tessaroWorker = worker;  // for the browser tests
const entries = [];   // one per file, in the order they were given
let batch = 0;        // the batch whose results are shown; older ones are dropped
let requestedAt = 0;
let summaryUrls = [];
let previewPlaced = Promise.resolve();  // the tileset's preview decoded and placed
let mapLayers = [];         // the chosen maps' layers that could stand
const standing = new Set(); // the layers chosen to stand, as the tool's --stand names them

const $ = (id) => document.getElementById(id);
const FLOOR_TILES = 4;   // the floor preview is FLOOR_TILES x FLOOR_TILES tiles
const COMPACT_AFTER = 4; // more files than this are shown a row each
const TYPES = { bmp: "image/bmp", png: "image/png", zip: "application/zip" };
// What the page says of a chosen file that is no texture, by its role.
const ROLE_NOTES = {
  tiledFile: "A Tiled map or tileset: converted whole under Map above.",
  mapPicture: "A picture of a chosen tileset: converted with it under Map above.",
};
const CAPTIONS = { rf: "RF", lf: "LF", imported: "Imported", block_rf: "Block RF", block_lf: "Block LF",
                   wall_left: "Wall left", wall_right: "Wall right" };
// The sorts of tile a texture becomes, lying on their cell or standing on
// it, and the roles' numbers: the converter's own tables, sent when it is
// ready.
let FLOOR_PARTS = [];
let STANDING_PARTS = [];
let ROLE_NOTE_OF = {};

function takeTables(tables) {
  const tiles = tables.parts.filter((part) => part.kind !== "imported");
  FLOOR_PARTS = tiles.filter((part) => !part.standing).map((part) => part.part);
  STANDING_PARTS = tiles.filter((part) => part.standing).map((part) => part.part);
  ROLE_NOTE_OF = Object.fromEntries(Object.entries(ROLE_NOTES).map(([role, note]) => [tables.roles[role], note]));
}

function element(tag, properties = {}, children = []) {
  const node = Object.assign(document.createElement(tag), properties);
  node.append(...children);
  return node;
}

// A tileset's tiles lie on a transparent ground, as the tool lays them,
// unless the person chose a ground; loose tiles on white. The ground shown
// follows the tileset's name until a ground is chosen, and a chosen white or
// colour under a tileset is said to overlap the neighbouring tiles.
function groundChosen() {
  return $("ground").dataset.chosen === "true";
}

function syncGround() {
  const tileset = $("tileset-name").value.trim() !== "";
  if (!groundChosen())
    document.querySelector(`input[name=ground][value=${tileset ? "transparent" : "white"}]`).checked = true;
  const ground = document.querySelector("input[name=ground]:checked").value;
  $("ground-overlap").hidden = !tileset || ground === "transparent";
}

function chooseGround() {
  $("ground").dataset.chosen = "true";
  syncGround();
  startBatch();
}

// The controls as they are set, their texts as typed: what is wrong with
// them is the kit's to refuse, in the page's words.
function readOptions() {
  syncGround();
  const ground = document.querySelector("input[name=ground]:checked").value;
  return {
    size: $("size").value,
    ground: ground === "colour" ? $("colour").value : ground,
    blocks: $("blocks").checked,
    shade: `${$("shade-left").value},${$("shade-right").value}`,
    slice: $("slice").value,
    tileset: $("tileset-name").value.trim(),
    tiledFormat: $("tiled-format").value,
    terrains: $("terrains").checked,
    stand: [...standing],
  };
}

function zoom() {
  return $("zoom").valueAsNumber;
}

function setBusy(busy) {
  document.documentElement.dataset.busy = busy ? "true" : "false";
}

function download(name, bytes, urls) {
  const url = URL.createObjectURL(new Blob([bytes], { type: TYPES[name.split(".").pop()] }));
  urls.push(url);
  return element("a", { href: url, download: name, textContent: name, className: "download" });
}

function releaseUrls(urls) {
  for (const url of urls) URL.revokeObjectURL(url);
  urls.length = 0;
}

// Files of up to a few megabytes are read whole, once, and handed to the
// worker with each batch: the worker would otherwise read a slice at a
// time, each read costing about a millisecond however small it is, and a
// map's picture would take dozens. They are read as streams, so a file's
// size is asked only once it is past one slice: asking a chosen file its
// size the first time costs about as much as reading a small one. Larger
// files go as they are, read only where the reader asks: a large texture
// is sampled, never read whole.
const SLICE_BYTES = 64 * 1024;             // one block of the modules' reads
const WHOLE_FILE_LIMIT = 4 * 2 ** 20;      // a 1024 x 1024 picture's BMP, say
const WHOLE_FILES_BUDGET = 64 * 2 ** 20;   // for all the files chosen
const READS_AT_ONCE = 64;                  // the budget bounds what they hold meanwhile
let wholeBytes = 0;  // read whole, or being read, of the budget

// The file's bytes when it holds no more than WHOLE_FILE_LIMIT and the
// budget has room; null for a larger file, or one that cannot be read so
// (read slice by slice, it says why).
async function readIfSmall(file) {
  const reader = file.stream().getReader();
  const chunks = [];
  let length = 0;
  const giveUp = () => {
    reader.cancel().catch(() => {});
    wholeBytes -= length;
    return null;
  };
  try {
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      if (length <= SLICE_BYTES && length + value.length > SLICE_BYTES && file.size > WHOLE_FILE_LIMIT) return giveUp();
      length += value.length;
      wholeBytes += value.length;
      chunks.push(value);
      if (length > WHOLE_FILE_LIMIT || wholeBytes > WHOLE_FILES_BUDGET) return giveUp();
    }
  } catch {
    return giveUp();
  }
  const bytes = new Uint8Array(length);
  let at = 0;
  for (const chunk of chunks) {
    bytes.set(chunk, at);
    at += chunk.length;
  }
  return bytes;
}

async function readSmallFiles() {
  const unread = entries.filter((entry) => entry.bytes === undefined);
  let next = 0;
  const readNext = async () => {
    while (next < unread.length) {
      const entry = unread[next++];
      entry.bytes = null;  // read once
      entry.bytes = await readIfSmall(entry.file);
    }
  };
  await Promise.all(Array.from({ length: Math.min(READS_AT_ONCE, unread.length) }, readNext));
}

// What the worker is given of the chosen files: each one's name and size,
// the small ones' bytes, the others' File.
function chosenForWorker() {
  const files = entries.map((entry) => (entry.bytes ? { name: entry.file.name, size: entry.bytes.length }
    : { name: entry.file.name, size: entry.file.size, file: entry.file }));
  const whole = [];
  entries.forEach((entry, index) => { if (entry.bytes) whole.push([index, entry.bytes]); });
  return { files, whole };
}

// Every change converts all the files chosen again: a side file or a
// tileset depends on all of them.
function startBatch() {
  if (!$("size").checkValidity() || entries.length === 0) return;
  batch++;
  requestedAt = performance.now();
  for (const entry of entries) {
    entry.section.dataset.state = "converting";
    entry.mapPart = false;
  }
  releaseUrls(summaryUrls);
  previewPlaced = Promise.resolve();
  $("summary").replaceChildren();
  $("summary").hidden = true;
  setBusy(true);
  const asked = batch;
  const options = readOptions();
  readSmallFiles().then(() => {
    if (asked === batch) worker.postMessage({ type: "batch", batch, ...chosenForWorker(), options });
  });
}

function addFiles(files) {
  for (const file of files) {
    const entry = { file, number: entries.length, urls: [], section: element("section", { className: "result" }) };
    entry.section.append(element("h2", { textContent: file.name }), element("p", { className: "note", textContent: "Converting…" }));
    $("results").append(entry.section);
    entries.push(entry);
  }
  $("empty").hidden = entries.length > 0;
  startBatch();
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

function pictureRow(texture, parts, scale, className) {
  const shown = parts.filter((part) => texture[part]);
  return element("div", { className: `pictures ${className}` },
    shown.map((part) => figure(CAPTIONS[part], pictureCanvas(texture[part], scale))));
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

// The pictures of each texture a file gave (a sheet gives one per cell), by
// part: { name, rf, lf, rf_floor, … }.
function texturesOf(result) {
  const textures = new Map();
  for (const picture of result.pictures) {
    if (!textures.has(picture.texture)) textures.set(picture.texture, { name: picture.texture });
    textures.get(picture.texture)[picture.name] = picture;
  }
  return [...textures.values()];
}

// The files under the names the command-line tool gives them; with a
// tileset they come after it. In a row they are linked when the row's file
// list is first opened: each link is a blob the browser registers, which
// for hundreds of files takes longer than making them.
function downloadLinks(entry, files, later = false) {
  entry.files = [];
  entry.linked = !later;
  entry.downloads = element("p", { className: "downloads" });
  addDownloads(entry, files || []);
  return entry.downloads;
}

function addDownloads(entry, files) {
  entry.files.push(...files);
  if (entry.linked) entry.downloads.append(...files.map((file) => download(file.name, file.bytes, entry.urls)));
  const count = entry.section.querySelector("details.files summary");
  if (count) count.textContent = `${entry.files.length} files`;
}

function linkDownloads(entry) {
  if (entry.linked) return;
  entry.linked = true;
  entry.downloads.append(...entry.files.map((file) => download(file.name, file.bytes, entry.urls)));
}

async function zoomedRows(texture, scale) {
  const rows = [rowLabel("Zoomed", true), pictureRow(texture, ["rf", "imported", "lf"], scale, "zoomed")];
  if (texture.block_rf) rows.push(pictureRow(texture, STANDING_PARTS, scale, "standing zoomed"));
  rows.push(rowLabel(`Floor of ${FLOOR_TILES} × ${FLOOR_TILES} tiles, zoomed`, true),
    element("div", { className: "pictures floors zoomed" }, [
      figure("RF", await floorCanvas(texture.rf_floor, scale)),
      figure("LF", await floorCanvas(texture.lf_floor, scale)),
    ]));
  return rows;
}

// One file shown whole: its tiles at actual size, zoomed and laid as a floor.
async function showCard(entry, result, texture) {
  const rows = [element("h2", { textContent: entry.file.name }), downloadLinks(entry, result.files),
    rowLabel("Actual size", false), pictureRow(texture, ["rf", "imported", "lf"], 1, "actual")];
  if (texture.block_rf) rows.push(pictureRow(texture, STANDING_PARTS, 1, "standing actual"));
  rows.push(...await zoomedRows(texture, zoom()));
  entry.section.className = "result";
  entry.section.replaceChildren(...rows);
}

// The rows of many files draw their tiles once they come near the view, all
// but the first few: hundreds of rows drawn at once would keep the page busy
// long after their files are ready.
const DRAWN_AT_ONCE = 16;
const stripsToDraw = new IntersectionObserver((seen) => {
  for (const { target, isIntersecting } of seen)
    if (isIntersecting) {
      stripsToDraw.unobserve(target);
      target.draw();
    }
}, { rootMargin: "600px" });

function drawStrip(strip, textures) {
  for (const texture of textures)
    strip.append(...[...FLOOR_PARTS, ...STANDING_PARTS].filter((part) => texture[part])
      .map((part) => pictureCanvas(texture[part], 1)));
}

// One file in a row: its tiles at actual size and its files folded away;
// its zoomed pictures and floors are drawn when opened.
function showRow(entry, result, textures) {
  const strip = element("div", { className: "pictures strip actual" });
  if (entry.number < DRAWN_AT_ONCE) {
    drawStrip(strip, textures);
  } else {
    // As tall as its tiles will make it, so the rows keep their places.
    const tallest = Math.max(0, ...textures.flatMap((texture) => [...FLOOR_PARTS, ...STANDING_PARTS]
      .filter((part) => texture[part]).map((part) => texture[part].height)));
    strip.style.minHeight = `${tallest}px`;
    strip.draw = () => drawStrip(strip, textures);
    stripsToDraw.observe(strip);
  }
  const files = element("details", { className: "files" }, [element("summary"), downloadLinks(entry, result.files, true)]);
  files.addEventListener("toggle", () => linkDownloads(entry));
  const more = element("details", { className: "more" }, [element("summary", { textContent: "Zoomed and as a floor" })]);
  more.addEventListener("toggle", async () => {
    if (!more.open || more.dataset.drawn) return;
    more.dataset.drawn = "true";
    for (const texture of textures) {
      if (textures.length > 1) more.append(element("h3", { className: "row-label", textContent: texture.name }));
      more.append(...await zoomedRows(texture, zoom()));
    }
  });
  entry.section.className = "result compact";
  entry.section.replaceChildren(element("h2", { textContent: entry.file.name }), strip, files, more);
  addDownloads(entry, []);
}

function showFailure(entry, error) {
  entry.section.className = entries.length > COMPACT_AFTER ? "result compact" : "result";
  entry.section.replaceChildren(element("h2", { textContent: entry.file.name }),
    element("p", { className: "error", textContent: `${entry.file.name}: ${error}` }));
  entry.section.dataset.state = "failed";
}

async function showResult(entry, result) {
  releaseUrls(entry.urls);
  if (result.error) {
    showFailure(entry, result.error);
    return;
  }
  const textures = texturesOf(result);
  if (entries.length > COMPACT_AFTER || textures.length !== 1) showRow(entry, result, textures);
  else await showCard(entry, result, textures[0]);
  entry.section.dataset.state = "done";
  entry.section.dataset.milliseconds = result.milliseconds.toFixed(1);
  entry.section.dataset.bytesRead = result.bytesRead;
  // From the file chosen (or the options changed) to its pictures painted.
  requestAnimationFrame(() => {
    entry.section.dataset.shownAfter = (performance.now() - requestedAt).toFixed(1);
  });
}

// A file that is another's side texture has no tiles of its own.
function showSide(entry, texture) {
  releaseUrls(entry.urls);
  entry.section.className = entries.length > COMPACT_AFTER ? "result compact" : "result";
  entry.section.replaceChildren(element("h2", { textContent: entry.file.name }),
    element("p", { className: "note", textContent: `The side texture of ${texture}: its blocks and walls show it.` }));
  entry.section.dataset.state = "done";
}

function showPlan(message) {
  $("option-error").textContent = message.error;
  $("option-error").hidden = !message.error;
  if (message.error) {
    for (const entry of entries.filter((entry) => !entry.mapPart)) {
      entry.section.dataset.state = "waiting";
      entry.section.replaceChildren(element("h2", { textContent: entry.file.name }),
        element("p", { className: "note", textContent: "Waiting for the options to be mended." }));
    }
    setBusy(false);
    return;
  }
  for (const input of message.inputs)
    if (input.side >= 0) showSide(entries[input.side], entries[input.file].file.name);
}

// The files of the maps are shown together under Map, not each on its own.
function showRoles(message) {
  mapLayers = message.layers || [];
  message.roles.forEach((role, index) => {
    if (!ROLE_NOTE_OF[role]) return;
    const entry = entries[index];
    releaseUrls(entry.urls);
    entry.mapPart = true;
    entry.section.className = entries.length > COMPACT_AFTER ? "result compact" : "result";
    entry.section.replaceChildren(element("h2", { textContent: entry.file.name }),
      element("p", { className: "note", textContent: ROLE_NOTE_OF[role] }));
    entry.section.dataset.state = "done";
  });
}

// The maps' zip, holding what the tool writes for the chosen Tiled files,
// with what failed and what their conversion leaves out.
function showMap(message) {
  const children = [element("h2", { textContent: message.name ? `Map ${message.name}` : "Map" })];
  if (message.zip)
    children.push(element("p", { className: "downloads" }, [download(`${message.name}.zip`, message.zip, summaryUrls)]));
  if (message.error) children.push(element("p", { className: "error", textContent: message.error }));
  if (mapLayers.length > 0) children.push(standsChoice());
  for (const line of message.lines)
    children.push(element("p", { className: line.failure ? "error" : "note", textContent: `${line.file}: ${line.text}` }));
  summaryPart("map", children).className = "map";
  $("summary").dataset.mapAfter = (performance.now() - requestedAt).toFixed(1);
}

// A "stands" checkbox for each layer of the chosen maps: its trees, rocks
// and tile objects stand up on the isometric map instead of lying flat. A
// layer whose own property stand is true stands whatever is chosen.
function standsChoice() {
  const boxes = mapLayers.map((layer) => {
    const box = element("input", { type: "checkbox", checked: layer.standsByItself || standing.has(layer.name),
                                   disabled: layer.standsByItself });
    box.dataset.layer = layer.name;
    box.addEventListener("change", () => {
      if (box.checked) standing.add(layer.name);
      else standing.delete(layer.name);
      startBatch();
    });
    return element("label", { title: layer.standsByItself ? "Its property stand is true: it stands." : "" },
      [box, ` ${layer.name} stands`]);
  });
  return element("fieldset", { className: "stands" }, [element("legend", { textContent: "Layers that stand" }), ...boxes]);
}

// The tileset's preview, drawn at its own pixels until it is placed.
async function previewCanvas(bytes) {
  const image = await createImageBitmap(new Blob([bytes], { type: "image/png" }));
  const canvas = element("canvas", { width: image.width, height: image.height });
  canvas.getContext("2d").drawImage(image, 0, 0);
  image.close();
  return canvas;
}

// The whole zoom factor that fits `width` pixels into `room`, never wider:
// 2, 3… while they fit, else 1, 1/2, 1/3….
function fittingScale(width, room) {
  if (width <= room) return Math.max(1, Math.floor(room / width));
  return 1 / Math.ceil(width / room);
}

// The preview opens fitted to the width of its box; the zoom slider zooms it
// from there, as it zooms the tiles from where it stood when it opened.
function fitPreview(canvas, box) {
  canvas.dataset.fit = fittingScale(canvas.width, box.clientWidth);
  canvas.dataset.openedAt = zoom();
  scalePreview(canvas);
}

function scalePreview(canvas) {
  setScale(canvas, Number(canvas.dataset.fit) * zoom() / Number(canvas.dataset.openedAt));
}

function summaryPart(id, children) {
  const part = element("section", { id }, children);
  const old = $(id);
  if (old) old.replaceWith(part);
  else if (id === "all-files" || id === "map") $("summary").prepend(part);
  else $("summary").append(part);
  $("summary").hidden = false;
  return part;
}

// The tileset's zip and its preview, or why there is none. The zip is
// offered at once; the preview follows once the browser has decoded it.
async function showTileset(message) {
  const name = readOptions().tileset;
  const children = [element("h2", { textContent: `Tileset ${name}` })];
  if (message.error) {
    children.push(element("p", { className: "error", textContent: `${name}: ${message.error}` }));
  } else {
    children.push(element("p", { className: "downloads" }, [download(`${name}.zip`, message.zip, summaryUrls)]));
    if (message.leftOut) children.push(element("p", { className: "note", textContent: message.leftOut }));
  }
  const part = summaryPart("tileset", children);
  part.className = "tileset";
  // From the files chosen (or the options changed) to the tileset offered.
  $("summary").dataset.tilesetAfter = (performance.now() - requestedAt).toFixed(1);
  if (message.error) return;
  previewPlaced = previewCanvas(message.preview).then((canvas) => {
    const preview = element("div", { className: "pictures preview" }, [figure(`${name}_preview.png`, canvas)]);
    part.append(rowLabel("Preview", false), preview);
    fitPreview(canvas, preview);
  });
  await previewPlaced;
}

// Every file's outputs in one zip; the batch is done once the tileset's
// preview is in place too.
async function showFinished(message) {
  if (message.allFilesTooLarge)
    summaryPart("all-files", [element("p", { className: "note",
      textContent: "The files are more than 256 MB together, too many for one zip: download them one by one." })]);
  if (message.allFilesError)
    summaryPart("all-files", [element("p", { className: "error", textContent: `tiles.zip: ${message.allFilesError}` })]);
  if (message.allFiles)
    summaryPart("all-files", [element("p", { className: "downloads" }, [download("tiles.zip", message.allFiles, summaryUrls),
      element("span", { className: "note", textContent: "every file's tiles in one zip" })])]);
  $("summary").hidden = false;
  $("summary").dataset.batch = batch;
  // From the files chosen (or the options changed) to the zips offered.
  $("summary").dataset.finishedAfter = (performance.now() - requestedAt).toFixed(1);
  const finished = batch;
  await previewPlaced.catch(() => {});
  if (finished === batch) setBusy(false);
}

worker.onmessage = async (event) => {
  const message = event.data;
  if (message.type === "ready") {
    takeTables(message.tables);
    document.documentElement.dataset.state = "ready";
    document.documentElement.dataset.readyAfter = performance.now().toFixed(1);
    return;
  }
  // Results of an older batch (the options or files changed since) are
  // dropped; the newer ones are on their way.
  if (message.batch !== batch) return;
  if (message.type === "roles") showRoles(message);
  else if (message.type === "map") showMap(message);
  else if (message.type === "planned") showPlan(message);
  else if (message.type === "converted") await showResult(entries[message.file], message);
  else if (message.type === "files") addDownloads(entries[message.file], message.files);
  else if (message.type === "tileset") await showTileset(message);
  else if (message.type === "finished") showFinished(message);
};

function applyZoom() {
  const scale = zoom();
  $("zoom-value").value = zoomText(scale);
  for (const canvas of document.querySelectorAll(".zoomed canvas")) setScale(canvas, scale);
  for (const canvas of document.querySelectorAll(".preview canvas")) scalePreview(canvas);
  for (const label of document.querySelectorAll(".zoom-label")) label.textContent = zoomText(scale);
}

$("files").addEventListener("change", (event) => {
  addFiles(event.target.files);
  event.target.value = "";  // choosing the same file again converts it again
});
for (const id of ["size", "blocks", "shade-left", "shade-right", "slice", "tileset-name", "tiled-format", "terrains"])
  $(id).addEventListener("change", startBatch);
$("tileset-name").addEventListener("input", syncGround);
$("colour").addEventListener("change", () => {
  document.querySelector("input[name=ground][value=colour]").checked = true;
  chooseGround();
});
for (const radio of document.querySelectorAll("input[name=ground]")) radio.addEventListener("change", chooseGround);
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

setBusy(false);
