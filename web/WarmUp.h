#pragma once

// Work a module does once it starts, before any batch, so that the browser
// has the code a batch spends its time in compiled optimised by the time
// the batch comes: a WebAssembly engine first runs each function in quickly
// made baseline code, several times slower, and optimises those that run
// long. Modules of the same bytes in other workers of the page share what
// it compiled. What the work makes is thrown away.
namespace tessaro {

// A band of made-up rows like a tileset's compressed at each effort, then a
// small batch as the page's workers run one with a tileset: made-up
// textures converted with blocks and their files made, their tileset's
// pictures painted and compressed band by band. False when the batch did not
// make everything it asks for, which would leave its code cold.
bool WarmUp();

}  // namespace tessaro
