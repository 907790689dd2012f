// The platform's TCP connection and listener over real loopback sockets:
// deadlines, refusals, peers that close or reset, stops, free ports.
#include <gtest/gtest.h>

#include <cerrno>
#include <future>
#include <system_error>
#include <vector>

#include "pantrova/platform/tcp_socket.h"

namespace pantrova::platform {
namespace {

using namespace std::chrono_literals;
using Received = TcpConnection::Received;

// Builds the text from the same error category as the sockets do, so that the tests can compare
// whole messages.
std::string systemText(int code) { return std::generic_category().message(code); }

// Port 0 lets the system pick a free one, so tests do not collide on a fixed number. The helpers
// throw when a step of the setup fails, which ends the test as failed.
TcpListener listenOn(const std::string& host, int backlog = 16, int receiveBufferBytes = 0) {
  auto address = firstAddress(host, 0);
  auto listener = TcpListener::open(std::get<SocketAddress>(address), backlog, receiveBufferBytes);
  if (auto* reason = std::get_if<std::string>(&listener)) throw std::runtime_error("listen: " + *reason);
  return std::move(std::get<TcpListener>(listener));
}

// This returns before anyone accepts: the system completes the connection and keeps it in the
// listener's queue.
TcpConnection connectTo(const TcpListener& listener) {
  auto connected = TcpConnection::connect(listener.address(), 5s);
  if (auto* reason = std::get_if<std::string>(&connected)) throw std::runtime_error("connect: " + *reason);
  return std::move(std::get<TcpConnection>(connected));
}

TcpConnection acceptFrom(TcpListener& listener) {
  auto accepted = listener.accept();
  if (!std::holds_alternative<TcpConnection>(accepted)) throw std::runtime_error("accept failed");
  return std::move(std::get<TcpConnection>(accepted));
}

// A connected pair on 127.0.0.1: `client` connected, `server` accepted.
struct Pair {
  explicit Pair(int receiveBufferBytes = 0)
      : listener(listenOn("127.0.0.1", 16, receiveBufferBytes)), client(connectTo(listener)), server(acceptFrom(listener)) {}
  // Members are set up in the order they are declared here: the listener must exist before the
  // client connects, and the client's connection must be queued before accept, which would
  // otherwise wait for ever on this same thread.
  TcpListener listener;
  TcpConnection client;
  TcpConnection server;
};

SocketStop makeStop() { return std::move(std::get<SocketStop>(SocketStop::make())); }

// A successful lookup of "::1" does not prove that the machine has the address, so a listener is
// opened on it as well.
bool ipv6LoopbackHere() {
  auto address = firstAddress("::1", 0);
  return std::holds_alternative<SocketAddress>(address) &&
         std::holds_alternative<TcpListener>(TcpListener::open(std::get<SocketAddress>(address), 1));
}

TEST(TcpListener, OnPortZeroTakesAFreePortAndKnowsItsPeer) {
  for (const std::string host : {"127.0.0.1", "::1"}) {
    SCOPED_TRACE(host);
    if (host == "::1" && !ipv6LoopbackHere()) continue;  // containers often lack it
    TcpListener listener = listenOn(host);
    // The address asked for had port 0, so another number shows that the listener read back what
    // the system chose.
    EXPECT_NE(listener.port(), 0);
    EXPECT_EQ(listener.address().hostText(), host);
    TcpConnection client = connectTo(listener);
    TcpConnection server = acceptFrom(listener);
    EXPECT_EQ(server.peer().hostText(), host);
    EXPECT_EQ(client.peer().port(), listener.port());

    ASSERT_EQ(client.sendAll("KOT ", "12\n"), std::nullopt);
    std::string arrived;
    // TCP keeps the order of the bytes but not the pieces, so the 7 bytes may take several reads.
    // Any other outcome ends the loop, and the comparison below then shows what was missing.
    while (arrived.size() < 7 && server.receiveInto(arrived, 64, SocketClock::now() + 30s) == Received::Bytes) {
    }
    EXPECT_EQ(arrived, "KOT 12\n") << "both pieces, in order";
  }
}

TEST(TcpListener, TwoListenersNeverShareAFreePort) {
  TcpListener first = listenOn("127.0.0.1");
  // The first listener's address carries its real port, so this asks for exactly the one in use.
  // SO_REUSEADDR, which open sets, does not let two sockets listen on the same port here.
  auto second = TcpListener::open(first.address(), 16);
  ASSERT_TRUE(std::holds_alternative<std::string>(second));
  EXPECT_EQ(std::get<std::string>(second), systemText(EADDRINUSE));
}

TEST(TcpConnection, ConnectAnswersWhyItDidNot) {
  // The listener is closed when the lambda returns and only its address is left, with a port that
  // was free a moment ago.
  SocketAddress closed = [] { return listenOn("127.0.0.1").address(); }();  // nothing listens there now
  auto refused = TcpConnection::connect(closed, 5s);
  ASSERT_TRUE(std::holds_alternative<std::string>(refused));
  EXPECT_EQ(std::get<std::string>(refused), systemText(ECONNREFUSED));

  // A listener whose queue is full: the system drops further requests, so a
  // connect waits out its limit.
  TcpListener full = listenOn("127.0.0.1", 0);
  std::vector<TcpConnection> queued;
  std::optional<std::string> lastFailure;
  // Even with a backlog of 0 some connections are completed, so the loop goes on until the first
  // failure, at most 16 times. The successful ones are kept open in `queued` and nobody accepts
  // them, so the queue stays full.
  for (int attempt = 0; attempt < 16 && !lastFailure; ++attempt) {
    auto connected = TcpConnection::connect(full.address(), 200ms);
    if (auto* reason = std::get_if<std::string>(&connected)) {
      lastFailure = *reason;
    } else {
      queued.push_back(std::move(std::get<TcpConnection>(connected)));
    }
  }
  EXPECT_EQ(lastFailure, systemText(ETIMEDOUT));
}

// Each row pairs what the peer does with a per-call limit, a deadline and perhaps a stop, and
// names the outcome. The 100 ms and 30 s limits lie far apart, so the one that should end the wait
// is clear, and a wrong choice shows as a long wait.
TEST(TcpConnection, ReceiveEndsAtTheFirstOfItsLimitsOrWhatThePeerDid) {
  enum class Peer { Silent, Sends, Closes, Resets };
  const struct {
    const char* name;
    Peer peer;
    std::optional<std::chrono::milliseconds> receiveLimit;
    std::chrono::milliseconds deadlineFromNow;
    bool stopRequested;
    Received expected;
  } cases[] = {
      {"silent peer, the per-call limit ends first", Peer::Silent, 100ms, 30s, false, Received::TimedOut},
      {"silent peer, the deadline ends first", Peer::Silent, 30s, 100ms, false, Received::TimedOut},
      {"silent peer, no per-call limit", Peer::Silent, std::nullopt, 100ms, false, Received::TimedOut},
      {"bytes waiting but the deadline passed", Peer::Sends, std::nullopt, -1ms, false, Received::TimedOut},
      {"bytes waiting", Peer::Sends, 100ms, 30s, false, Received::Bytes},
      {"the peer closed", Peer::Closes, 30s, 30s, false, Received::Closed},
      {"the peer reset", Peer::Resets, 30s, 30s, false, Received::Failed},
      {"stop requested, the peer silent", Peer::Silent, 30s, 30s, true, Received::Stopped},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Pair pair;
    if (c.peer == Peer::Sends) {
      ASSERT_EQ(pair.client.sendAll("bill"), std::nullopt);
    }
    // Ends the client's sending side without reading anything, so the server's recv returns 0.
    if (c.peer == Peer::Closes) pair.client.finish(0);
    if (c.peer == Peer::Resets) pair.client.closeWithReset();
    if (c.receiveLimit) pair.server.setReceiveLimit(*c.receiveLimit);
    const SocketStop stop = makeStop();
    // Requested before the receive begins; the byte in the stop's pipe is still there when the
    // wait looks.
    if (c.stopRequested) stop.request();
    std::string buffer = "kept:";
    // In the row with -1 ms the wait looks at the clock before it polls, so the bytes stay unread
    // although they have arrived.
    EXPECT_EQ(pair.server.receiveInto(buffer, 64, SocketClock::now() + c.deadlineFromNow, &stop), c.expected);
    // The text put in beforehand shows that received bytes go behind it and that the other
    // outcomes leave the buffer unchanged.
    EXPECT_EQ(buffer, c.expected == Received::Bytes ? "kept:bill" : "kept:") << "bytes are appended, never lost";
  }
}

TEST(TcpConnection, AStopFromAnotherThreadEndsAReceive) {
  Pair pair;
  const SocketStop stop = makeStop();
  // With no deadline, no per-call limit and a silent peer, nothing but the stop can end this wait.
  auto waiting = std::async(std::launch::async, [&] {
    std::string buffer;
    return pair.server.receiveInto(buffer, 64, SocketClock::time_point::max(), &stop);
  });
  // The thread may not have reached its wait yet; the result is the same, because the request
  // stays visible.
  stop.request();
  EXPECT_EQ(waiting.get(), Received::Stopped);
}

TEST(TcpConnection, SendFailsWhenThePeerStopsReadingOrHangsUp) {
  // 32 << 20 is 33554432 bytes, so sendAll cannot finish unless the peer reads.
  const std::string job(32 << 20, 'x');  // more than every buffer on the way holds
  {
    SCOPED_TRACE("the peer stops reading: the send limit ends the wait");
    // The small receive buffer is set on the listener and passes to the connection it accepts, so
    // the sender is soon stuck. A send call then makes no progress for 200 ms and fails with
    // EAGAIN.
    Pair pair(4096);
    ASSERT_EQ(pair.client.setSendLimit(200ms), std::nullopt);
    EXPECT_EQ(pair.client.sendAll(job), systemText(EAGAIN));
  }
  {
    SCOPED_TRACE("the peer hung up: an error, never a signal that ends the process");
    Pair pair;
    pair.server.closeWithReset();
    const auto failure = pair.client.sendAll(job);
    ASSERT_TRUE(failure.has_value());
    // Which of the two errors comes depends on when the reset is noticed: the send that meets it
    // reports ECONNRESET, and one on a connection already broken reports EPIPE.
    EXPECT_TRUE(*failure == systemText(EPIPE) || *failure == systemText(ECONNRESET)) << *failure;
  }
}

TEST(TcpConnection, FinishLetsThePeerReadTheAnswerAfterItsUnreadBytes) {
  Pair pair;
  // The server reads none of this: a plain close would reset the connection.
  ASSERT_EQ(pair.client.sendAll(std::string(20000, 'r')), std::nullopt);
  ASSERT_EQ(pair.server.sendAll("HTTP/1.1 204 No Content\r\n\r\n"), std::nullopt);
  // 1 << 20 is 1048576, far above the 20000 bytes sent, so the limit does not stop finish from
  // reading away what has arrived before the close.
  pair.server.finish(1 << 20);
  { TcpConnection closing = std::move(pair.server); }

  std::string answer;
  Received last;
  // Reads until something other than bytes comes. A reset would end the loop with Failed, so
  // Closed below shows that the connection ended in order.
  while ((last = pair.client.receiveInto(answer, 4096, SocketClock::now() + 30s)) == Received::Bytes) {
  }
  EXPECT_EQ(last, Received::Closed);
  EXPECT_EQ(answer, "HTTP/1.1 204 No Content\r\n\r\n");
}

TEST(TcpListener, AcceptEndsWhenItsStopIsRequested) {
  for (const bool before : {true, false}) {
    SCOPED_TRACE(before ? "requested before the accept" : "requested while it waits");
    TcpListener listener = listenOn("127.0.0.1");
    const SocketStop stop = makeStop();
    if (before) stop.request();
    auto waiting = std::async(std::launch::async, [&] { return listener.accept(&stop); });
    // This may come before the other thread is inside accept, and either order must give the same
    // answer.
    if (!before) stop.request();
    EXPECT_TRUE(std::holds_alternative<TcpListener::Stopped>(waiting.get()));
    EXPECT_TRUE(stop.requested()) << "a stop stays requested";
  }
}

// False from sleepUntil means that the deadline passed, true that the stop was requested.
TEST(SocketStop, SleepsUntilItsDeadlineOrTheRequest) {
  const SocketStop stop = makeStop();
  EXPECT_FALSE(stop.requested());
  EXPECT_FALSE(stop.sleepUntil(SocketClock::now() + 50ms));
  // Without a deadline only the request can wake this sleeper, so a lost request would leave the
  // test hanging.
  auto sleeping = std::async(std::launch::async, [&] { return stop.sleepUntil(SocketClock::time_point::max()); });
  stop.request();
  stop.request();  // a second request changes nothing
  EXPECT_TRUE(sleeping.get());
  // The sleeper was woken without taking the byte out of the pipe, so the request can still be
  // seen.
  EXPECT_TRUE(stop.requested());
}

}  // namespace
}  // namespace pantrova::platform
