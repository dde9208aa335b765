// The process's heap tuned for a software OpenGL driver that builds each frame in fresh memory.
#pragma once

namespace cubeflip {

// llvmpipe bins every frame's triangles into blocks it allocates, and frees, frame by frame; glibc
// by default hands the freed top of the heap back to the kernel, so that each frame faults the same
// pages in again: thousands of page faults a frame. Call once, first thing in main.
void KeepFreedMemoryForNextFrames();

}  // namespace cubeflip
