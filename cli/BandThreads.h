#pragma once

#include "PngStreamWriter.h"

namespace tessaro {

// Runs a picture's bands on as many threads as the machine has cores, the
// calling thread one of them; a thread the system cannot start leaves the
// work to those there are. The first failure is thrown once every job
// taken has ended, and no job is taken after it.
BandRunner BandThreads();

}  // namespace tessaro
