// The hand-off from worker threads to the main thread: a worker posts a
// callable with the object it belongs to, and the frame runs it in its main
// thread phase. A callable whose owner has been destroyed by then is dropped.
#pragma once
#include <functional>

namespace engine {

class Object;

// Callable from any thread. The owner need not be alive when this is called
// from a worker: it is looked up, never dereferenced, until the drain finds it
// alive on the main thread.
void PostToMainThread(Object* owner, std::function<void()> fn);

bool IsMainThread();

namespace main_thread {
// The frame's phase: runs what was posted before it began; posts made while it
// runs wait for the next frame.
void Drain();
// Drops everything posted and makes the calling thread the main thread (Init, Shutdown).
void Reset();
// Object lifetime, noted by Object itself, so that a worker's post can name an
// owner that is destroyed meanwhile.
void NoteCreated(const Object* o);
void NoteDestroyed(const Object* o);
size_t pendingCount();
}  // namespace main_thread

}  // namespace engine
