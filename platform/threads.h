#pragma once
// The thread class of the window-class library: created suspended or running, a termination
// request the body polls, and Synchronize, which runs a call on the GUI thread and waits for it.
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

class TThread {
 public:
  explicit TThread(bool CreateSuspended);
  virtual ~TThread();  // asks the thread to end and waits for it
  TThread(const TThread&) = delete;
  TThread& operator=(const TThread&) = delete;

  // Starts a suspended thread; a second call does nothing.
  void Resume();
  void Start() { Resume(); }
  void Terminate() { terminated_ = true; }
  bool Terminated() const { return terminated_; }
  bool Finished() const { return finished_; }
  // Waits until Execute has returned, running the thread's Synchronize calls meanwhile when
  // called on the GUI thread.
  void WaitFor();

 protected:
  virtual void Execute() = 0;
  // Runs f on the GUI thread and returns when it has run (directly when already there).
  void Synchronize(const std::function<void()>& f);

 private:
  void run();
  std::thread thread_;
  std::once_flag started_;
  std::atomic<bool> terminated_{false};
  std::atomic<bool> finished_{false};
};

// Runs the Synchronize calls that wait for the GUI thread (the GUI thread calls it).
void CheckSynchronize();
