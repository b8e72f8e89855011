// lexiquor-load: scripted room clients against lexiquor-server on loopback, beside a bare
// Boost.Beast WebSocket echo of the same message sizes, as the baseline of the same run.
//
// Each pair of clients plays in a room of its own; each client writes a room key at the given
// rate and times the round trip until the server tells it of its own change. The echo clients
// send packets of the same size and time the echo. The server and the echo each run in a child
// process of their own, one thread each, as lexiquor-server does.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <exception>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "load_options.h"
#include "server/server.h"
#include "service_logic/rooms/wire_format.h"

namespace {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;
namespace rooms = service_logic::rooms;
namespace wire = service_logic::rooms::wire;
using namespace std::chrono_literals;

// Two loopback ports free at the moment, told apart.
std::pair<std::uint16_t, std::uint16_t> FreePorts() {
  // Port 0 lets the system choose. Both acceptors are open at once, so the two ports must differ;
  // they close on return, which frees the ports for the child processes to bind.
  net::io_context io;
  tcp::acceptor first(io, tcp::endpoint(net::ip::make_address("127.0.0.1"), 0));
  tcp::acceptor second(io, tcp::endpoint(net::ip::make_address("127.0.0.1"), 0));
  return {first.local_endpoint().port(), second.local_endpoint().port()};
}

// A session of the server for a device of the load, as a game opens one before its room link.
std::optional<std::string> OpenSession(std::uint16_t port, int index) {
  // Blocking, on a connection of its own that closes on return. A failed connect, write or read, a
  // status other than 200, or a body without a string `session` all give nullopt.
  net::io_context io;
  beast::tcp_stream stream(io);
  beast::error_code error;
  stream.connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), port), error);
  if (error) return std::nullopt;
  http::request<http::string_body> request(http::verb::post, "/v1/session", 11);
  request.set(http::field::host, "127.0.0.1");
  request.set(http::field::content_type, "application/json");
  request.body() = nlohmann::json{{"identity", "load-device-" + std::to_string(index)}}.dump();
  // Sets Content-Length from the body, so it has to come after the body is filled in.
  request.prepare_payload();
  http::write(stream, request, error);
  if (error) return std::nullopt;
  beast::flat_buffer buffer;
  http::response<http::string_body> response;
  http::read(stream, buffer, response, error);
  if (error || response.result() != http::status::ok) return std::nullopt;
  // With exceptions turned off, bad JSON gives a discarded value, which the is_object test below
  // turns away.
  const auto body = nlohmann::json::parse(response.body(), nullptr, false);
  if (!body.is_object() || !body.contains("session") || !body["session"].is_string()) return std::nullopt;
  return body["session"].get<std::string>();
}

// Kilobytes the process holds in memory, from /proc.
long ResidentKilobytes(pid_t pid) {
  // For a line such as "VmRSS:     5120 kB", dropping six characters removes the label; stol then
  // skips the blanks and stops before the unit, giving 5120. A process that is gone, or has no
  // such line, gives -1.
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.starts_with("VmRSS:")) return std::stol(line.substr(6));
  return -1;
}

// --- the two servers, each in a child process -------------------------------------------

[[noreturn]] void RunRoomServer(std::uint16_t port, int clients) {
  server::Config config;
  config.port = port;
  // The 64 to spare are for connections beyond the clients' own: the start-up probe and the
  // session requests reach this port too.
  config.maxConnections = static_cast<std::size_t>(clients) + 64;
  server::Server service(config, {});
  // _exit, here and below, ends the child without running exit handlers or flushing stdio buffers
  // it copied from the parent.
  if (!service.Listen()) _exit(1);
  service.DrainOnSignals();
  service.Run();
  _exit(0);
}

// Echoes one message at a time: read, write back, empty the buffer, read again. Each pending
// handler holds a shared pointer to the session, which is what keeps it alive; after an error no
// new operation starts, so the last reference goes and the socket closes.
class EchoSession : public std::enable_shared_from_this<EchoSession> {
 public:
  explicit EchoSession(tcp::socket socket) : ws_(std::move(socket)) {}
  void Start() {
    ws_.binary(true);
    ws_.async_accept([self = shared_from_this()](beast::error_code error) {
      if (!error) self->Read();
    });
  }

 private:
  void Read() {
    ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code error, std::size_t) {
      if (error) return;
      self->ws_.async_write(self->buffer_.data(), [self](beast::error_code failed, std::size_t) {
        if (failed) return;
        // A read appends to the buffer. Without this, after two messages of 50 bytes the second
        // echo would be 100 bytes long.
        self->buffer_.consume(self->buffer_.size());
        self->Read();
      });
    });
  }
  websocket::stream<beast::tcp_stream> ws_;
  beast::flat_buffer buffer_;
};

// The handlers capture this function's locals by reference. That holds because the function never
// returns: SIGTERM stops `io`, run() comes back and _exit ends the process with the frame still in
// place.
[[noreturn]] void RunEchoServer(std::uint16_t port) {
  net::io_context io{1};
  tcp::acceptor acceptor(io, tcp::endpoint(net::ip::make_address("127.0.0.1"), port));
  std::function<void()> accept = [&] {
    acceptor.async_accept([&](beast::error_code error, tcp::socket socket) {
      if (!error) {
        socket.set_option(tcp::no_delay(true), error);
        std::make_shared<EchoSession>(std::move(socket))->Start();
      }
      // Accepts again after an error too, so one failed connection does not end the server.
      accept();
    });
  };
  accept();
  net::signal_set signals(io, SIGTERM);
  signals.async_wait([&](beast::error_code, int) { io.stop(); });
  io.run();
  _exit(0);
}

// Call this before any thread is started, as Run does: fork copies only the calling thread, and a
// lock held by another would stay locked in the child.
pid_t Spawn(const std::function<void()>& child) {
  const pid_t pid = fork();
  if (pid == 0) {
    child();
    // Keeps a child whose function returns from carrying on with the parent's code.
    _exit(0);
  }
  return pid;
}

// Blocks until the child has ended, and reaps it so that no zombie is left.
void Stop(pid_t pid) {
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
}

// --- the clients -----------------------------------------------------------------------

struct Tally {
  std::vector<double> roundTripsMs;
  std::uint64_t messagesIn = 0;
  std::uint64_t messagesOut = 0;
  int ready = 0;
  int failed = 0;
};

// One scripted client: connects, and for the room server greets and joins its room; then,
// once `writing` is set, sends a packet every period and times each round trip.
class LoadClient : public std::enable_shared_from_this<LoadClient> {
 public:
  // `tally` and `options` are kept by reference and must outlive the client. An empty `session`,
  // as the echo clients have, means no authorization header.
  LoadClient(net::io_context& io, Tally& tally, const load::Options& options, int index, bool echo, std::string session)
      : ws_(io),
        timer_(io),
        tally_(tally),
        options_(options),
        index_(index),
        echo_(echo),
        session_(std::move(session)) {
    // The decorator runs on the upgrade request, so it must be set before the handshake starts.
    if (!session_.empty())
      ws_.set_option(websocket::stream_base::decorator([token = session_](websocket::request_type& request) {
        request.set(http::field::authorization, "Bearer " + token);
      }));
  }

  // Connects, shakes hands and starts the read loop. An echo client is ready at that point; a room
  // client sends its greeting and join request, and is ready only when Heard sees RoomJoined.
  void Start(const tcp::endpoint& endpoint) {
    beast::get_lowest_layer(ws_).expires_after(10s);
    beast::get_lowest_layer(ws_).async_connect(endpoint, [self = shared_from_this()](beast::error_code error) {
      if (error) return self->Fail();
      // Lifts the ten-second limit on connecting, which would otherwise go on to cut off the open
      // connection.
      beast::get_lowest_layer(self->ws_).expires_never();
      beast::get_lowest_layer(self->ws_).socket().set_option(tcp::no_delay(true), error);
      self->ws_.binary(true);
      self->ws_.async_handshake("127.0.0.1", self->echo_ ? "/" : "/rooms", [self](beast::error_code failed) {
        if (failed) return self->Fail();
        self->Read();
        if (self->echo_) return self->Ready();
        self->Send(rooms::up::Hello{"1.0", 0});
        // Clients 6 and 7 both name "load-3", so whichever comes first creates the room and the
        // other joins it.
        self->Send(rooms::up::JoinOrCreateRoom{"load-" + std::to_string(self->index_ / 2), {}, {}});
      });
    });
  }

  void BeginWriting(Clock::time_point until) {
    until_ = until;
    // Spread the clients' writes over the period.
    const auto period = std::chrono::duration_cast<Clock::duration>(1s / options_.writesPerSecond);
    // At 10 writes a second the period is 100 ms, so client 48 first writes after about 49 ms.
    // Client 97 wraps round to no delay, like client 0.
    timer_.expires_after(period * (index_ % 97) / 97);
    Tick();
  }

  // Closes the socket with no WebSocket goodbye. Pending reads and writes then complete with an
  // error, and their handlers run the next time the driver's `io` does.
  void Close() {
    beast::error_code ignored;
    beast::get_lowest_layer(ws_).socket().close(ignored);
  }

 private:
  // The key carries the client's index, so that each of the two in a room can tell its own change
  // from its partner's.
  static rooms::ClientPacket WritePacket(int index, std::uint64_t sequence, std::int64_t value) {
    return {sequence, rooms::up::SetRoomProperties{{{"k" + std::to_string(index), value}}, {}}};
  }

  void Fail() {
    ++tally_.failed;
    Close();
  }
  void Ready() { ++tally_.ready; }

  // Waits, writes, sets the timer again and repeats until the deadline; no write starts once
  // `until_` is reached.
  void Tick() {
    timer_.async_wait([self = shared_from_this()](beast::error_code error) {
      if (error || Clock::now() >= self->until_) return;
      self->Write();
      // Counted from now, not from the last due time: a late handler delays the writes after it
      // instead of bunching them up.
      self->timer_.expires_after(std::chrono::duration_cast<Clock::duration>(1s / self->options_.writesPerSecond));
      self->Tick();
    });
  }

  // Values count up from 1 and serve as the label of a round trip. The time is taken before
  // encoding and queueing, so a wait behind earlier packets is part of the figure.
  void Write() {
    ++value_;
    sentAt_[value_ % sentAt_.size()] = Clock::now();
    // The echo is sent the very bytes of a room write.
    Enqueue(std::make_shared<wire::Bytes>(wire::Encode(WritePacket(index_, nextSequence_++, value_))));
  }

  // Takes its number from the same counter as Write, so sequence numbers rise by one over all of a
  // client's packets: 1 for the greeting, 2 for the join, then the writes.
  template <class Message>
  void Send(Message message) {
    Enqueue(std::make_shared<wire::Bytes>(wire::Encode(rooms::ClientPacket{nextSequence_++, std::move(message)})));
  }

  // A WebSocket stream allows one write at a time. The packet being written stays at the front of
  // the queue, so a size of 1 after the push means that nothing was under way and the write can
  // start here; otherwise WriteNext reaches it in turn.
  void Enqueue(std::shared_ptr<wire::Bytes> bytes) {
    queue_.push_back(std::move(bytes));
    if (queue_.size() == 1) WriteNext();
  }

  void WriteNext() {
    ws_.async_write(net::buffer(*queue_.front()), [self = shared_from_this()](beast::error_code error, std::size_t) {
      if (error) return self->Fail();
      ++self->tally_.messagesOut;
      // Removed only now, since the queue is what keeps the bytes alive while they are written.
      self->queue_.erase(self->queue_.begin());
      if (!self->queue_.empty()) self->WriteNext();
    });
  }

  void Read() {
    ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code error, std::size_t) {
      // Ends the loop without counting a failure, as happens when Close shuts the socket.
      if (error) return;
      ++self->tally_.messagesIn;
      // Must come before the consume, because Heard reads the message in place in `buffer_`.
      self->Heard();
      self->buffer_.consume(self->buffer_.size());
      self->Read();
    });
  }

  void Heard() {
    const auto data = buffer_.data();
    const std::span<const std::uint8_t> bytes(static_cast<const std::uint8_t*>(data.data()), data.size());
    if (echo_) return Timed(value_);  // echoes come back in order
    auto decoded = wire::DecodeServerPacket(bytes);
    if (!decoded.packet) return Fail();
    if (std::holds_alternative<rooms::down::RoomJoined>(decoded.packet->message)) return Ready();
    const auto* changed = std::get_if<rooms::down::RoomPropertiesChanged>(&decoded.packet->message);
    if (!changed) return;
    const auto own = changed->changes.find("k" + std::to_string(index_));
    // The partner's changes arrive here too, and are not timed.
    if (own == changed->changes.end()) return;
    // The value may come back as either integer type, whatever it was sent as; at most one of the
    // two tests matches.
    if (const auto* value = std::get_if<std::int64_t>(&own->second)) Timed(*value);
    if (const auto* small = std::get_if<std::int32_t>(&own->second)) Timed(*small);
  }

  void Timed(std::int64_t value) {
    // Drops values that were not sent and those whose time has been overwritten. With `value_` at
    // 70, value 7 is 63 behind and still has its slot; value 6 is 64 behind, and slot 6 now holds
    // the time of value 70.
    if (value <= 0 || value > value_ || value_ - value >= static_cast<std::int64_t>(sentAt_.size())) return;
    const auto took = Clock::now() - sentAt_[value % sentAt_.size()];
    tally_.roundTripsMs.push_back(std::chrono::duration<double, std::milli>(took).count());
  }

  websocket::stream<beast::tcp_stream> ws_;
  net::steady_timer timer_;
  Tally& tally_;
  const load::Options& options_;
  int index_;
  bool echo_;
  std::string session_;
  beast::flat_buffer buffer_;
  std::vector<std::shared_ptr<wire::Bytes>> queue_;
  std::uint64_t nextSequence_ = 1;
  std::int64_t value_ = 0;
  std::array<Clock::time_point, 64> sentAt_{};
  Clock::time_point until_{};
};

struct Figures {
  double messagesPerSecond = 0;
  double medianMs = 0;
  double p99Ms = 0;
  // Read once all clients are ready and before the writes begin; -1 if it could not be read.
  long residentKbAfterJoin = 0;
  std::size_t samples = 0;
};

// Takes the element at `fraction` of the last index, rounded down: for 100 values and 0.99 that is
// 98.01, so index 98, the second largest. nth_element avoids a full sort but reorders the caller's
// vector, which does no harm to a further call. No values give 0.
double Percentile(std::vector<double>& values, double fraction) {
  if (values.empty()) return 0;
  const auto at = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
  return values[at];
}

// The clients are driven by a few threads, each with its own share of them, so that the driving
// side adds little to the round trips it times.
constexpr int kDriverThreads = 4;

// The clients refer to `io` and `tally`, so a Driver must stay at one address; Drive holds each
// through a unique_ptr. While threads run, only the driver's own thread touches its tally, which
// is why plain counters are enough.
struct Driver {
  net::io_context io{1};
  Tally tally;
  std::vector<std::shared_ptr<LoadClient>> clients;
};

// Runs one load in phases: open the connections, wait until all are ready, write until the
// deadline, collect the last answers, then merge the tallies. Returns nullopt if a session is
// refused or a client does not get ready.
std::optional<Figures> Drive(const load::Options& options, std::uint16_t port, bool echo, pid_t serverPid) {
  std::vector<std::unique_ptr<Driver>> drivers;
  drivers.reserve(kDriverThreads);
  for (int d = 0; d < kDriverThreads; ++d) drivers.push_back(std::make_unique<Driver>());
  const tcp::endpoint endpoint(net::ip::make_address("127.0.0.1"), port);
  // Room partners share a driver: clients 2k and 2k+1 go to the same one.
  for (int i = 0; i < options.clients; ++i) {
    // Clients 6 and 7 go to driver 3, clients 8 and 9 back to driver 0.
    Driver& driver = *drivers[static_cast<std::size_t>((i / 2) % kDriverThreads)];
    std::string session;
    if (!echo) {
      auto opened = OpenSession(port, i);
      if (!opened) {
        std::fprintf(stderr, "lexiquor-load: the server opened no session for client %d\n", i);
        return std::nullopt;
      }
      session = std::move(*opened);
    }
    driver.clients.push_back(
        std::make_shared<LoadClient>(driver.io, driver.tally, options, i, echo, std::move(session)));
    // Only starts the connection; no handler runs until the first runAll.
    driver.clients.back()->Start(endpoint);
  }
  // Runs `body` for all drivers at once, a thread for each, and returns when all have finished.
  // The joins are what let the main thread read the tallies afterwards without a lock.
  auto runAll = [&](auto body) {
    std::vector<std::thread> threads;
    threads.reserve(drivers.size());
    // The pointer is copied into the lambda because `driver` moves on to the next element, perhaps
    // before the thread has read it.
    for (auto& driver : drivers) threads.emplace_back([&, d = driver.get()] { body(*d); });
    for (auto& thread : threads) thread.join();
  };
  // Everyone connected and in a room, for 30 s at most.
  const auto joinBy = Clock::now() + 30s;
  runAll([&](Driver& d) {
    const int mine = static_cast<int>(d.clients.size());
    while (d.tally.ready + d.tally.failed < mine && Clock::now() < joinBy) d.io.run_for(10ms);
  });
  int ready = 0;
  int failed = 0;
  for (auto& driver : drivers) {
    ready += driver->tally.ready;
    failed += driver->tally.failed;
  }
  // A partly connected load is given up, since its figures would be for fewer clients than the
  // table states.
  if (ready < options.clients) {
    std::fprintf(stderr, "lexiquor-load: only %d of %d clients got ready (%d failed)\n", ready, options.clients,
                 failed);
    return std::nullopt;
  }
  Figures figures;
  figures.residentKbAfterJoin = ResidentKilobytes(serverPid);

  // Taken after joining, so that greetings and join traffic stay out of the message rate. Both
  // directions are counted.
  std::uint64_t before = 0;
  for (auto& driver : drivers) before += driver->tally.messagesIn + driver->tally.messagesOut;
  const auto began = Clock::now();
  const auto until = began + std::chrono::seconds(options.seconds);
  runAll([&](Driver& d) {
    for (auto& client : d.clients) client->BeginWriting(until);
    while (Clock::now() < until) d.io.run_for(10ms);
  });
  // The time that really passed: the last 10 ms slice can run past the deadline.
  const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
  std::uint64_t after = 0;
  for (auto& driver : drivers) after += driver->tally.messagesIn + driver->tally.messagesOut;
  // The last answers still on their way, then the goodbyes.
  runAll([&](Driver& d) {
    // Answers that arrive now still add round trips, but not to the message rate, as `after` is
    // already summed.
    d.io.run_for(200ms);
    for (auto& client : d.clients) client->Close();
    // Gives the handlers cut short by Close a chance to run.
    d.io.run_for(100ms);
  });

  std::vector<double> roundTrips;
  for (auto& driver : drivers) {
    roundTrips.insert(roundTrips.end(), driver->tally.roundTripsMs.begin(), driver->tally.roundTripsMs.end());
  }
  figures.messagesPerSecond = static_cast<double>(after - before) / seconds;
  figures.samples = roundTrips.size();
  figures.medianMs = Percentile(roundTrips, 0.5);
  figures.p99Ms = Percentile(roundTrips, 0.99);
  return figures;
}

// Tries for about five seconds, 200 times with 25 ms between, using a new socket for each try. The
// connection that succeeds is dropped at once.
bool AwaitListening(std::uint16_t port) {
  for (int i = 0; i < 200; ++i) {
    net::io_context io;
    tcp::socket socket(io);
    beast::error_code error;
    socket.connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), port), error);
    if (!error) return true;
    std::this_thread::sleep_for(25ms);
  }
  return false;
}

// Both runs and their table; the exit status.
int Run(const load::Options& options) {
  // Each client holds a socket in this process.
  rlimit files{};
  getrlimit(RLIMIT_NOFILE, &files);
  // 1,000 clients ask for 2,256 descriptors, held to the hard limit, which an ordinary process
  // cannot raise. This comes before the children are started, so they inherit the limit.
  files.rlim_cur = std::min<rlim_t>(files.rlim_max, static_cast<rlim_t>(options.clients) * 2 + 256);
  setrlimit(RLIMIT_NOFILE, &files);

  const auto ports = FreePorts();
  const std::uint16_t roomPort = ports.first;
  const std::uint16_t echoPort = ports.second;
  const pid_t roomPid = Spawn([&] { RunRoomServer(roomPort, options.clients); });
  const pid_t echoPid = Spawn([&] { RunEchoServer(echoPort); });
  if (!AwaitListening(roomPort) || !AwaitListening(echoPort)) {
    std::fprintf(stderr, "lexiquor-load: the servers did not start\n");
    Stop(roomPid);
    Stop(echoPid);
    return 1;
  }
  // The baseline for memory per room: the server is listening but has no clients yet.
  const long roomIdleKb = ResidentKilobytes(roomPid);
  // One load after the other, so that the two never compete for the processor; the idle server
  // just waits.
  const auto served = Drive(options, roomPort, false, roomPid);
  const auto echoed = Drive(options, echoPort, true, echoPid);
  Stop(roomPid);
  Stop(echoPid);
  // Checked only after both children have been stopped, so a failed run leaves no server behind.
  if (!served || !echoed) return 1;

  const int rooms = options.clients / 2;
  // If memory grows from 20,000 kB to 30,000 kB with 200 clients, that is 10,000 kB over 100
  // rooms, or 100 kB each.
  const double perRoomKb = static_cast<double>(served->residentKbAfterJoin - roomIdleKb) / rooms;
  const double ratio = echoed->p99Ms > 0 ? served->p99Ms / echoed->p99Ms : 0;
  std::printf("| load | messages/s | round trip median | round trip p99 | samples | server memory per room |\n");
  std::printf("|---|---|---|---|---|---|\n");
  std::printf(
      "| lexiquor-server: %d clients in %d rooms, %g writes/s each | %.0f | %.3f ms | %.3f ms | %zu | %.1f kB |\n",
      options.clients, rooms, options.writesPerSecond, served->messagesPerSecond, served->medianMs, served->p99Ms,
      served->samples, perRoomKb);
  std::printf("| bare Beast echo, same clients, sizes and rate | %.0f | %.3f ms | %.3f ms | %zu | |\n",
              echoed->messagesPerSecond, echoed->medianMs, echoed->p99Ms, echoed->samples);
  std::printf("| ratio x_bare_echo (p99) | | | %.2f | | |\n", ratio);
  // A missed target changes the printed verdict but not the exit status, which is 0 for any run
  // that completes.
  const bool met = ratio <= 2.0 && served->p99Ms < 10.0;
  std::printf("\ntarget (p99 within 2x the echo's and under 10 ms): %s\n", met ? "met" : "NOT met");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const auto parsed = load::ParseOptions(std::vector<std::string_view>(argv + 1, argv + argc));
    if (!parsed.options) {
      std::fprintf(stderr, "%s%s", parsed.error.c_str(), load::Usage().c_str());
      // No options and no error message means that only the usage text was due, which counts as
      // success; a real parsing error exits with 2.
      return parsed.error.empty() ? 0 : 2;
    }
    return Run(*parsed.options);
  } catch (const std::exception& error) {
    // Catches what the main thread throws, such as a port that cannot be bound in FreePorts. An
    // exception on a driver thread does not arrive here; it ends the process.
    std::fprintf(stderr, "lexiquor-load: %s\n", error.what());
    return 1;
  }
}
