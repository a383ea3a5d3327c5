#include "lib/socket_batch.h"

#include <liburing.h>
#include <sys/resource.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>

namespace arx::server {
namespace {

// Operations per submission; a batch with more goes in several.
constexpr unsigned RING_ENTRIES = 1024;
// Descriptors above this are used without the ring's hold.
constexpr rlim_t MOST_KEPT = 65536;

}  // namespace

SocketBatch::SocketBatch() = default;

SocketBatch::~SocketBatch() { Close(); }

bool SocketBatch::Open() {
  if (ring_) return true;
  auto* ring = new io_uring{};
  // The operations complete inside the submitting call, so the completion queue
  // needs no more room than the submission queue. SUBMIT_ALL: one bad entry
  // does not hold back the rest of the submission (older kernels lack it).
  if (io_uring_queue_init(RING_ENTRIES, ring, IORING_SETUP_SUBMIT_ALL) != 0 &&
      io_uring_queue_init(RING_ENTRIES, ring, 0) != 0) {
    delete ring;
    return false;
  }
  ring_ = ring;
  // The kernel allows as many slots as the process may open files.
  rlimit files{};
  getrlimit(RLIMIT_NOFILE, &files);
  const auto slots = static_cast<unsigned>(std::min(files.rlim_cur, MOST_KEPT));
  if (io_uring_register_files_sparse(ring_, slots) == 0) keepSlots_ = slots;
  return true;
}

void SocketBatch::Close() {
  if (!ring_) return;
  io_uring_queue_exit(ring_);
  delete ring_;
  ring_ = nullptr;
  keepSlots_ = 0;
  kept_.clear();
}

void SocketBatch::Keep(int fd) {
  if (fd < 0 || static_cast<unsigned>(fd) >= keepSlots_) return;
  if (io_uring_register_files_update(ring_, static_cast<unsigned>(fd), &fd, 1) != 1) return;
  if (kept_.size() <= static_cast<size_t>(fd)) kept_.resize(static_cast<size_t>(fd) + 1);
  kept_[fd] = true;
}

void SocketBatch::Forget(int fd) {
  if (fd < 0 || static_cast<size_t>(fd) >= kept_.size() || !kept_[fd]) return;
  int none = -1;
  io_uring_register_files_update(ring_, static_cast<unsigned>(fd), &none, 1);
  kept_[fd] = false;
}

void SocketBatch::AddSend(int fd, std::string_view bytes) {
  items_.push_back({fd, nullptr, bytes});
}

void SocketBatch::AddReceive(int fd, char* into, size_t size) {
  items_.push_back({fd, into, std::string_view(into, size)});
}

const std::vector<ssize_t>& SocketBatch::Run() {
  results_.assign(items_.size(), -EAGAIN);
  for (size_t start = 0; ring_ && start < items_.size();) {
    size_t count = 0;
    for (size_t i = start; i < items_.size() && count < RING_ENTRIES; ++i, ++count) {
      io_uring_sqe* sqe = io_uring_get_sqe(ring_);
      if (!sqe) break;
      // MSG_DONTWAIT: a full (or, receiving, an empty) socket answers
      // -EAGAIN at once instead of the operation waiting in the kernel, so
      // every one is over when the submission returns and no buffer is used
      // after Run.
      const Item& item = items_[i];
      if (item.into)
        io_uring_prep_recv(sqe, item.fd, item.into, item.bytes.size(), MSG_DONTWAIT);
      else
        io_uring_prep_send(sqe, item.fd, item.bytes.data(), item.bytes.size(),
                           MSG_NOSIGNAL | MSG_DONTWAIT);
      if (static_cast<size_t>(item.fd) < kept_.size() && kept_[item.fd])
        sqe->flags |= IOSQE_FIXED_FILE;  // the fd is the slot
      io_uring_sqe_set_data64(sqe, i);
    }
    int submitted = 0;
    do {
      submitted = io_uring_submit_and_wait(ring_, static_cast<unsigned>(count));
    } while (submitted == -EINTR);
    const size_t expected = submitted > 0 ? static_cast<size_t>(submitted) : 0;
    for (size_t seen = 0; seen < expected;) {
      io_uring_cqe* cqe = nullptr;
      int got = io_uring_wait_cqe(ring_, &cqe);
      if (got == -EINTR) continue;
      if (got != 0) break;
      results_[io_uring_cqe_get_data64(cqe)] = cqe->res;
      io_uring_cqe_seen(ring_, cqe);
      ++seen;
    }
    if (expected < count) {
      // The kernel took only part: the rest are reported unsent (-EAGAIN)
      // and the ring is given up, so nothing left in it goes out later.
      Close();
      break;
    }
    start += count;
  }
  items_.clear();
  return results_;
}

}  // namespace arx::server
