#include "lib/server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "lib/connection.h"
#include "lib/flush_pace.h"
#include "lib/ground_objects.h"
#include "lib/health.h"
#include "lib/log.h"
#include "lib/map_check.h"
#include "lib/password_hash.h"
#include "lib/townsfolk.h"

namespace arx::server {
namespace {

constexpr int EVENT_BATCH = 1024;
constexpr int PEER_BATCHES_PER_PASS = 8;
constexpr int LOOP_TIMEOUT_MS = 200;
constexpr int64_t IDLE_CHECK_EVERY_MS = 1000;
constexpr int64_t FORGET_EVERY_MS = 60000;
// Bytes read from one connection per wake-up, so a busy peer cannot starve the rest.
constexpr size_t READ_BUDGET = size_t{256} << 10;
// Room for each peer's first read of a pass, which all go in one system
// call; a peer with more than this is read on one by one.
constexpr size_t READ_SLOT = 4096;

int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Takes what one read of `asked` bytes gave: the bytes, 0 when the peer
// closed, or -errno. True when the socket may hold more. A short read emptied
// it: asking again would only say so, and anything arriving meanwhile wakes
// the loop again.
bool TakeRead(Connection& connection, const char* bytes, ssize_t result, size_t asked) {
  if (result > 0) {
    connection.Receive(std::string_view(bytes, static_cast<size_t>(result)));
    return static_cast<size_t>(result) == asked;
  }
  if (result == -EINTR) return true;
  if (result == 0)
    connection.Close("closed by the peer");
  else if (result != -EAGAIN && result != -EWOULDBLOCK)
    connection.Close(std::strerror(static_cast<int>(-result)));
  return false;
}

// Marks the listener and the wake-up descriptor in epoll data.
constexpr uint64_t LISTENER_TAG = 1;
constexpr uint64_t WAKE_TAG = 2;
constexpr uint64_t PEERS_TAG = 3;

}  // namespace

Server::Server(ServerOptions options) : options_(std::move(options)), game_(options_, accounts_) {}

Server::~Server() {
  authWorker_.reset();   // its wake-up writes to wakeFd_
  socketBatch_.Close();  // lets go of the sockets it holds
  for (auto& [fd, connection] : connections_) ::close(fd);
  for (int fd : {listenFd_, epollFd_, peersFd_, wakeFd_})
    if (fd >= 0) ::close(fd);
}

bool Server::Start() {
  SetLogLevel(options_.logLevel);
  if (!InitPasswordHashing()) {
    ARX_LOG_ERROR("libsodium failed to initialise");
    return false;
  }
  SetLogBudget(options_.logBudget, options_.logIntervalMs);
  if (!accounts_.Open(options_.databasePath)) return false;
  if (!game_.world().LoadMaps(options_.mapsDir)) return false;
  if (!CheckWorld(game_.world(), options_.startMap, options_.mapsDir)) return false;
  // Dropped items first: they belong to somebody; the map's own objects
  // come back anyway.
  RestoreGroundItems();
  game_.guilds().Load(accounts_.LoadGuilds());
  if (options_.placeSampleObjects) {
    PlaceSampleObjects(game_.world());
    PlaceTownsfolk(game_.world());
  }

  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(options_.port));
  if (inet_pton(AF_INET, options_.address.c_str(), &address.sin_addr) != 1) {
    ARX_LOG_ERROR("not an IPv4 address: %s", options_.address.c_str());
    return false;
  }
  listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  int on = 1;
  ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) ||
      ::listen(listenFd_, 512)) {
    ARX_LOG_ERROR("cannot listen on %s:%d: %s", options_.address.c_str(), options_.port,
                  std::strerror(errno));
    return false;
  }
  socklen_t length = sizeof address;
  ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);

  epollFd_ = ::epoll_create1(EPOLL_CLOEXEC);
  peersFd_ = ::epoll_create1(EPOLL_CLOEXEC);
  wakeFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (epollFd_ < 0 || peersFd_ < 0 || wakeFd_ < 0) {
    ARX_LOG_ERROR("cannot create the event loop: %s", std::strerror(errno));
    return false;
  }
  epoll_event listenEvent{EPOLLIN, {.u64 = LISTENER_TAG}};
  epoll_event wakeEvent{EPOLLIN, {.u64 = WAKE_TAG}};
  ::epoll_ctl(epollFd_, EPOLL_CTL_ADD, listenFd_, &listenEvent);
  ::epoll_ctl(epollFd_, EPOLL_CTL_ADD, wakeFd_, &wakeEvent);
  epoll_event peersEvent{EPOLLIN, {.u64 = PEERS_TAG}};
  ::epoll_ctl(epollFd_, EPOLL_CTL_ADD, peersFd_, &peersEvent);
  if (!socketBatch_.Open()) ARX_LOG_INFO("io_uring unavailable: one send or read at a time");
  authWorker_ = std::make_unique<AuthWorker>([this] { Wake(); }, options_.authQueue);
  game_.SetAuthQueue(authWorker_.get());
  ARX_LOG_INFO("listening on %s:%d", options_.address.c_str(), port_);
  return true;
}

void Server::RestoreGroundItems() {
  for (const GroundRecord& item : accounts_.LoadGround()) {
    MapInstance* map = game_.world().FindMap(item.map);
    int index = -1;
    if (map && MapInstance::Inside(item.x, item.y) && GroundObjectAt(*map, item.x, item.y) < 0)
      index = PlaceGroundObject(game_, *map, item.graphic, item.x, item.y, 0);
    if (index < 0) {
      // Its map is missing or full: the record stays, so the item is back
      // once the map is.
      ARX_LOG_WARN("dropped item %d on map %d (%d, %d) has no place now", item.graphic, item.map,
                   item.x, item.y);
      continue;
    }
    map->life.objects[index].storedId = item.id;
  }
}

void Server::RequestStatus() {
  statusRequested_ = true;
  Wake();
}

std::string Server::StatusText() {
  const Health& h = TheHealth();
  char text[512];
  std::snprintf(
      text, sizeof text,
      "connections %zu players %zu login_queue %zu save_failures %llu "
      "saves_failing %d dropped_frames %llu refused_connections %llu "
      "logins_delayed %llu hash_queue_full %llu creations_refused %llu "
      "log_lines_suppressed %llu",
      connections_.size(), game_.world().players().size(), authWorker_ ? authWorker_->Waiting() : 0,
      static_cast<unsigned long long>(h.saveFailures.load()), game_.savesFailing() ? 1 : 0,
      static_cast<unsigned long long>(h.droppedFrames.load()),
      static_cast<unsigned long long>(h.refusedConnections.load()),
      static_cast<unsigned long long>(h.loginsDelayed.load()),
      static_cast<unsigned long long>(h.authQueueFull.load()),
      static_cast<unsigned long long>(h.creationsRefused.load()),
      static_cast<unsigned long long>(LogLinesSuppressed()));
  return text;
}

void Server::ReportStatus() {
  std::string text = StatusText();
  if (!options_.statusFile.empty()) WriteStatusFile(text);
  ARX_LOG_INFO("status: %s", text.c_str());
}

void Server::WriteStatusFile(const std::string& text) {
  // One "name value" line per figure, replaced whole so a reader never sees
  // half a file.
  std::string body;
  for (size_t start = 0; start < text.size();) {
    size_t nameEnd = text.find(' ', start);
    size_t valueEnd = text.find(' ', nameEnd + 1);
    if (valueEnd == std::string::npos) valueEnd = text.size();
    body += text.substr(start, valueEnd - start) + "\n";
    start = valueEnd + 1;
  }
  std::string temporary = options_.statusFile + ".tmp";
  if (std::FILE* f = std::fopen(temporary.c_str(), "w")) {
    bool ok = std::fwrite(body.data(), 1, body.size(), f) == body.size();
    ok = std::fclose(f) == 0 && ok;
    if (ok && std::rename(temporary.c_str(), options_.statusFile.c_str()) == 0) return;
  }
  ARX_LOG_WARN("cannot write the status file %s: %s", options_.statusFile.c_str(),
               std::strerror(errno));
}

void Server::Stop() {
  stopRequested_ = true;
  Wake();
}

void Server::Wake() {
  uint64_t one = 1;
  if (wakeFd_ >= 0) [[maybe_unused]]
    auto written = ::write(wakeFd_, &one, sizeof one);
}

void Server::AdvanceClock(int64_t ms) {
  int64_t target = manualNowMs_ += ms;
  Wake();
  while (tickedNowMs_.load() < target && !stopRequested_)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

int64_t Server::ClockMs() const { return options_.manualClock ? manualNowMs_.load() : NowMs(); }

void Server::Run() {
  // The listener, the wake-up and the peers' set.
  epoll_event events[3];
  lastIdleCheckMs_ = lastSaveMs_ = lastStatusMs_ = lastForgetMs_ = ClockMs();
  game_.SetNow(lastSaveMs_);
  while (!stopRequested_) {
    // Closes left over from the last pass do not wait. With output queued
    // the loop is busy: what the peers send meanwhile is gathered at the
    // flush time and handled in one pass, whose answers leave in that
    // pass's flush, so no message waits longer than one output tick. An idle
    // loop handles a message as soon as it comes.
    int timeout = LOOP_TIMEOUT_MS;
    int64_t wall = NowMs();
    if (!work_.closing.empty()) {
      timeout = 0;
    } else if (!work_.output.empty() && wall < nextFlushMs_) {
      pollfd wake{wakeFd_, POLLIN, 0};
      ::poll(&wake, 1, static_cast<int>(std::min<int64_t>(nextFlushMs_ - wall, LOOP_TIMEOUT_MS)));
      timeout = 0;
    } else if (!work_.output.empty()) {
      timeout = 0;
    }
    int count = ::epoll_wait(epollFd_, events, 3, timeout);
    if (count < 0 && errno != EINTR) {
      ARX_LOG_ERROR("event loop: %s", std::strerror(errno));
      break;
    }
    int64_t now = ClockMs();
    game_.SetNow(now);
    for (int i = 0; i < count; ++i) {
      uint64_t tag = events[i].data.u64;
      if (tag == LISTENER_TAG) {
        AcceptAll();
      } else if (tag == WAKE_TAG) {
        uint64_t value;
        [[maybe_unused]] auto got = ::read(wakeFd_, &value, sizeof value);
      } else if (tag == PEERS_TAG) {
        ReadPeers();
      }
    }
    FinishAuthJobs();
    game_.Tick();
    tickedNowMs_ = now;
    if (now - lastIdleCheckMs_ >= IDLE_CHECK_EVERY_MS) {
      CheckIdle(now);
      FlushLogSummaries();
      lastIdleCheckMs_ = now;
    }
    if (now - lastSaveMs_ >= options_.saveIntervalMs) {
      game_.SaveAll();
      lastSaveMs_ = now;
    }
    CloseClosing();
    if (!work_.output.empty()) {
      int64_t wall = NowMs();
      if (wall >= nextFlushMs_) {
        size_t flushed = work_.output.size();
        FlushListed();
        nextFlushMs_ = wall + FlushGapMs(flushed, options_.outputTickMs, options_.sendsPerSecond);
      }
    }
    if (statusRequested_.exchange(false) ||
        (options_.statusEveryMs > 0 && now - lastStatusMs_ >= options_.statusEveryMs)) {
      ReportStatus();
      lastStatusMs_ = now;
    }
    if (now - lastForgetMs_ >= FORGET_EVERY_MS) {
      game_.limits().Forget(now);
      lastForgetMs_ = now;
    }
    messagesHandled_ = game_.messagesHandled;
  }
  ShutDown();
}

void Server::ReadPeers() {
  // Every peer with something to say, a batch at a time; what is left
  // (more than the batches here) is still ready on the next pass.
  peerEvents_.resize(EVENT_BATCH);
  epoll_event* events = peerEvents_.data();
  for (int batch = 0; batch < PEER_BATCHES_PER_PASS; ++batch) {
    int count = ::epoll_wait(peersFd_, events, EVENT_BATCH, 0);
    const bool readAlready = ReadOnceEach(events, count);
    for (int i = 0; i < count; ++i) {
      auto* connection = reinterpret_cast<Connection*>(events[i].data.u64);
      if (events[i].events & (EPOLLIN | EPOLLHUP | EPOLLERR)) {
        if (readAlready)
          ReadFrom(*connection, readSlots_.get() + static_cast<size_t>(i) * READ_SLOT,
                   firstReads_[i]);
        else
          ReadFrom(*connection);
      }
      if (events[i].events & EPOLLOUT) connection->Touch();
    }
    if (count < EVENT_BATCH) return;
  }
}

bool Server::ReadOnceEach(const epoll_event* events, int count) {
  if (!socketBatch_.usable() || count <= 0) return false;
  if (!readSlots_) readSlots_ = std::make_unique_for_overwrite<char[]>(EVENT_BATCH * READ_SLOT);
  firstReads_.assign(static_cast<size_t>(count), NOT_READ);
  std::vector<int>& queued = readQueued_;
  queued.clear();
  for (int i = 0; i < count; ++i) {
    auto* connection = reinterpret_cast<Connection*>(events[i].data.u64);
    if (!(events[i].events & (EPOLLIN | EPOLLHUP | EPOLLERR)) || connection->closing()) continue;
    socketBatch_.AddReceive(connection->fd(), readSlots_.get() + static_cast<size_t>(i) * READ_SLOT,
                            READ_SLOT);
    queued.push_back(i);
  }
  const std::vector<ssize_t>& got = socketBatch_.Run();
  for (size_t k = 0; k < queued.size(); ++k) firstReads_[queued[k]] = got[k];
  return true;
}

void Server::FinishAuthJobs() {
  for (auto& [job, result] : authWorker_->TakeFinished()) {
    Connection* connection = FindConnection(job.connectionId);
    if (connection && !connection->closing()) job.done(*connection, result);
  }
}

Connection* Server::FindConnection(uint64_t id) {
  auto found = byId_.find(id);
  return found == byId_.end() ? nullptr : found->second;
}

void Server::AcceptAll() {
  while (true) {
    sockaddr_in peer{};
    socklen_t peerLength = sizeof peer;
    int fd = ::accept4(listenFd_, reinterpret_cast<sockaddr*>(&peer), &peerLength,
                       SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
        ARX_LOG_WARN("accept: %s", std::strerror(errno));
      if (errno == EINTR) continue;
      return;
    }
    char text[INET_ADDRSTRLEN] = "?";
    ::inet_ntop(AF_INET, &peer.sin_addr, text, sizeof text);
    std::string address = text;
    int port = ntohs(peer.sin_port);
    if (!game_.limits().AdmitConnection(address, connections_.size())) {
      ++TheHealth().refusedConnections;
      LogFrom(address, LogLevel::WARN, "%s:%d: connection refused: %zu open from it, %zu in all",
              address.c_str(), port, game_.limits().ConnectionsFrom(address), connections_.size());
      ::close(fd);
      continue;
    }
    int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    auto connection =
        std::make_unique<Connection>(fd, nextConnectionId_++, game_.now(), address, port);
    connection->counted = true;
    connection->WatchedBy(&work_);
    epoll_event event{EPOLLIN, {.u64 = reinterpret_cast<uint64_t>(connection.get())}};
    if (::epoll_ctl(peersFd_, EPOLL_CTL_ADD, fd, &event) != 0) {
      game_.limits().ConnectionClosed(address);
      ::close(fd);
      continue;
    }
    socketBatch_.Keep(fd);
    ARX_LOG_DEBUG("%s: connection %llu opened", connection->peer(),
                  static_cast<unsigned long long>(connection->id()));
    byId_[connection->id()] = connection.get();
    connections_[fd] = std::move(connection);
  }
}

void Server::ReadFrom(Connection& connection, const char* firstBytes, ssize_t first) {
  if (connection.closing()) return;
  size_t total = 0;
  bool more = true;
  if (first != NOT_READ) {
    more = TakeRead(connection, firstBytes, first, READ_SLOT);
    total += static_cast<size_t>(std::max<ssize_t>(first, 0));
  }
  char buffer[16384];
  while (more && total < READ_BUDGET) {
    ssize_t n = ::recv(connection.fd(), buffer, sizeof buffer, 0);
    more = TakeRead(connection, buffer, n < 0 ? -errno : n, sizeof buffer);
    total += static_cast<size_t>(std::max<ssize_t>(n, 0));
  }
  // Whatever arrived before the peer hung up is still handled.
  ClientMessage message;
  while (connection.NextMessage(message)) {
    connection.Heard(game_.now());
    game_.Handle(connection, message);
    if (connection.closing() && connection.closeReason() != "closed by the peer") break;
  }
  connection.CompactInput();
}

void Server::Flush(Connection& connection) {
  while (connection.HasOutput()) {
    std::string_view pending = connection.PendingOutput();
    ssize_t n = ::send(connection.fd(), pending.data(), pending.size(), MSG_NOSIGNAL);
    if (n > 0) {
      connection.MarkSent(static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    connection.Close(n < 0 ? std::strerror(errno) : "send failed");
    return;
  }
  if (connection.PendingOutput().size() > Connection::MAX_PENDING_OUTPUT) {
    connection.Close("not reading its messages");
    return;
  }
  WatchWrites(connection, connection.HasOutput());
}

void Server::WatchWrites(Connection& connection, bool on) {
  if (connection.writeWatched == on) return;
  connection.writeWatched = on;
  epoll_event event{EPOLLIN | (on ? EPOLLOUT : 0u),
                    {.u64 = reinterpret_cast<uint64_t>(&connection)}};
  ::epoll_ctl(peersFd_, EPOLL_CTL_MOD, connection.fd(), &event);
}

void Server::CheckIdle(int64_t now) {
  for (auto& [fd, connection] : connections_) {
    if (now - connection->lastHeardMs() > options_.idleTimeoutMs)
      connection->Close("silent too long");
    // A connection that never logs in only holds a slot.
    else if (!connection->player && !connection->authPending &&
             now - connection->openedMs() > options_.loginTimeoutMs)
      connection->Close("did not log in in time");
  }
}

void Server::CloseClosing() {
  // A leaver's leaving may close others (a trade partner); they are on the
  // list by then and go in the same pass. A connection is removed only at the
  // end, when no list points at it any more.
  std::vector<int> finished;
  for (size_t i = 0; i < work_.closing.size(); ++i) {
    Connection* connection = work_.closing[i];
    if (connection->listed()) {
      std::erase(work_.output, connection);
      connection->TakenOffList();
    }
    Finish(*connection);
    finished.push_back(connection->fd());
  }
  work_.closing.clear();
  for (int fd : finished) {
    byId_.erase(connections_[fd]->id());
    socketBatch_.Forget(fd);
    ::close(fd);
    connections_.erase(fd);
  }
}

void Server::FlushListed() {
  // Everything queued for a peer since the last flush, its map's frames
  // included, leaves in one send.
  std::vector<Connection*> batch;
  batch.swap(work_.output);
  for (Connection* connection : batch) {
    connection->TakenOffList();
    connection->CatchUp();
  }
  std::erase_if(batch, [](Connection* c) { return c->closing() || !c->HasOutput(); });
  if (socketBatch_.usable()) {
    // All of the tick's sends in one submission; a connection whose send
    // failed or did not take everything is then seen to one by one below.
    for (Connection* connection : batch)
      socketBatch_.AddSend(connection->fd(), connection->PendingOutput());
    const std::vector<ssize_t>& sent = socketBatch_.Run();
    for (size_t i = 0; i < batch.size(); ++i) {
      ssize_t n = sent[i];
      if (n > 0)
        batch[i]->MarkSent(static_cast<size_t>(n));
      else if (n < 0 && n != -EAGAIN && n != -EWOULDBLOCK && n != -EINTR)
        batch[i]->Close(std::strerror(static_cast<int>(-n)));
    }
  }
  for (Connection* connection : batch)
    if (!connection->closing()) Flush(*connection);
  // A send that failed closed its connection: it goes now, not a pass later.
  CloseClosing();
  // The list's storage is kept for the next tick.
  batch.clear();
  if (work_.output.empty()) work_.output.swap(batch);
}

void Server::Finish(Connection& connection) {
  // Nothing may list it again, not even its own leaving: it is about to go.
  connection.WatchedBy(nullptr);
  game_.Disconnected(connection);
  // The leaver's own last messages (a ban notice) get one try.
  if (connection.HasOutput()) {
    std::string_view pending = connection.PendingOutput();
    [[maybe_unused]] auto sent =
        ::send(connection.fd(), pending.data(), pending.size(), MSG_NOSIGNAL);
  }
  ARX_LOG_DEBUG("%s: connection %llu closed: %s", connection.peer(),
                static_cast<unsigned long long>(connection.id()), connection.closeReason().c_str());
  if (connection.counted) game_.limits().ConnectionClosed(connection.address());
  if (connection.authPending && authWorker_) authWorker_->Cancel(connection.id());
  ::epoll_ctl(peersFd_, EPOLL_CTL_DEL, connection.fd(), nullptr);
}

void Server::ShutDown() {
  ARX_LOG_INFO("shutting down: saving %zu players", game_.world().players().size());
  FlushListed();
  for (auto& [fd, connection] : connections_) connection->Close("server shutting down");
  CloseClosing();
}

}  // namespace arx::server
