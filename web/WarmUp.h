#pragma once

// Work a module does once it starts, before any batch, so that the browser
// has the loops a batch spends its time in compiled optimised by the time
// the batch comes: a WebAssembly engine first runs each function in quickly
// made baseline code, several times slower, and optimises those that run
// long. Modules of the same bytes in other workers of the page share what
// it compiled. What the work makes is thrown away.
namespace tessaro {

// Compresses a band of made-up rows like a tileset's (diamonds of noisy
// colour on a clear ground) at each effort.
void WarmUpBandCompression();

}  // namespace tessaro
