#include "bench/DelayLine.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <linux/netfilter.h>
#include <linux/netfilter/nfnetlink.h>
#include <linux/netfilter/nfnetlink_queue.h>
#include <linux/netlink.h>
#include <poll.h>
#include <sched.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <stdexcept>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::uint16_t kQueue = 0;
constexpr std::uint32_t kQueueLength = 1u << 20;  // held packets; beyond that the kernel lets them pass
constexpr int kReceiveBuffer = 64 << 20;          // room for the notices of a burst

// One nfnetlink message of the queue subsystem, its attributes appended in order.
class Request {
 public:
  explicit Request(std::uint8_t type, bool ack) : bytes_(NLMSG_HDRLEN + sizeof(nfgenmsg)) {
    header()->nlmsg_type = static_cast<std::uint16_t>((NFNL_SUBSYS_QUEUE << 8) | type);
    header()->nlmsg_flags = static_cast<std::uint16_t>(NLM_F_REQUEST | (ack ? NLM_F_ACK : 0));
    auto* family = reinterpret_cast<nfgenmsg*>(bytes_.data() + NLMSG_HDRLEN);
    family->nfgen_family = AF_UNSPEC;
    family->version = NFNETLINK_V0;
    family->res_id = htons(kQueue);
  }

  template <typename T>
  Request& Add(std::uint16_t type, const T& value) {
    const std::size_t at = bytes_.size();
    bytes_.resize(at + NLA_ALIGN(NLA_HDRLEN + sizeof(T)));
    auto* attribute = reinterpret_cast<nlattr*>(bytes_.data() + at);
    attribute->nla_type = type;
    attribute->nla_len = static_cast<std::uint16_t>(NLA_HDRLEN + sizeof(T));
    std::memcpy(bytes_.data() + at + NLA_HDRLEN, &value, sizeof(T));
    return *this;
  }

  // Sends it; with an acknowledgement asked for, waits for it and gives the kernel's error number.
  // Notices of packets that come first are passed over: a later verdict lets those packets go.
  int Send(int socket) {
    header()->nlmsg_len = static_cast<std::uint32_t>(bytes_.size());
    if (send(socket, bytes_.data(), bytes_.size(), 0) < 0) return errno;
    if (!(header()->nlmsg_flags & NLM_F_ACK)) return 0;
    std::vector<char> answer(1 << 16);
    for (;;) {
      const ssize_t n = recv(socket, answer.data(), answer.size(), 0);
      if (n < 0) return errno;
      int left = static_cast<int>(n);
      for (auto* m = reinterpret_cast<nlmsghdr*>(answer.data()); NLMSG_OK(m, static_cast<unsigned>(left));
           m = NLMSG_NEXT(m, left)) {
        if (m->nlmsg_type == NLMSG_ERROR) return -static_cast<const nlmsgerr*>(NLMSG_DATA(m))->error;
      }
    }
  }

 private:
  nlmsghdr* header() { return reinterpret_cast<nlmsghdr*>(bytes_.data()); }
  std::vector<char> bytes_;
};

// The id of a queued packet's notice; 0 for another message.
std::uint32_t PacketId(const nlmsghdr* message) {
  if (message->nlmsg_type != ((NFNL_SUBSYS_QUEUE << 8) | NFQNL_MSG_PACKET)) return 0;
  const char* at = static_cast<const char*>(NLMSG_DATA(message)) + NLMSG_ALIGN(sizeof(nfgenmsg));
  const char* end = reinterpret_cast<const char*>(message) + message->nlmsg_len;
  while (at + NLA_HDRLEN <= end) {
    const auto* attribute = reinterpret_cast<const nlattr*>(at);
    if (attribute->nla_len < NLA_HDRLEN) break;
    if ((attribute->nla_type & NLA_TYPE_MASK) == NFQA_PACKET_HDR) {
      nfqnl_msg_packet_hdr header;
      std::memcpy(&header, at + NLA_HDRLEN, sizeof header);
      return ntohl(header.packet_id);
    }
    at += NLA_ALIGN(attribute->nla_len);
  }
  return 0;
}

}  // namespace

DelayLine::DelayLine(const std::string& netns, std::chrono::microseconds delay) : delay_(delay) {
  // The socket belongs to the namespace it is made in; the thread that makes it goes there and back.
  const int here = open("/proc/self/ns/net", O_RDONLY | O_CLOEXEC);
  const int there = open(("/run/netns/" + netns).c_str(), O_RDONLY | O_CLOEXEC);
  const bool entered = here >= 0 && there >= 0 && setns(there, CLONE_NEWNET) == 0;
  if (entered) {
    socket_ = socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_NETFILTER);
    // A thread left in the swarm's namespace would put every later socket and child there unseen.
    if (setns(here, CLONE_NEWNET) != 0) std::abort();
  }
  if (here >= 0) close(here);
  if (there >= 0) close(there);
  if (!entered) throw std::runtime_error("cannot enter " + netns);
  if (socket_ < 0) throw std::runtime_error("no netfilter socket");
  setsockopt(socket_, SOL_SOCKET, SO_RCVBUFFORCE, &kReceiveBuffer, sizeof kReceiveBuffer);

  const nfqnl_msg_config_cmd bind{NFQNL_CFG_CMD_BIND, 0, htons(AF_INET)};
  nfqnl_msg_config_params params{};
  params.copy_range = 0;
  params.copy_mode = NFQNL_COPY_META;
  const std::uint32_t flags = htonl(NFQA_CFG_F_FAIL_OPEN | NFQA_CFG_F_GSO);
  if (Request(NFQNL_MSG_CONFIG, true).Add(NFQA_CFG_CMD, bind).Send(socket_) != 0 ||
      Request(NFQNL_MSG_CONFIG, true)
              .Add(NFQA_CFG_PARAMS, params)
              .Add(NFQA_CFG_QUEUE_MAXLEN, htonl(kQueueLength))
              .Add(NFQA_CFG_MASK, flags)
              .Add(NFQA_CFG_FLAGS, flags)
              .Send(socket_) != 0) {
    close(socket_);
    throw std::runtime_error("cannot bind netfilter queue 0 in " + netns);
  }
  thread_ = std::thread(&DelayLine::Run, this);
}

DelayLine::~DelayLine() {
  stop_ = true;
  thread_.join();
  close(socket_);  // the kernel lets what is still held pass
}

void DelayLine::Run() {
  struct Held {
    Clock::time_point due;
    std::uint32_t id;
  };
  std::deque<Held> held;
  std::vector<char> buffer(1 << 20);
  while (!stop_) {
    // Wake for the next packet due, for a new notice, or every few milliseconds to see stop_.
    timespec wait{0, 5'000'000};
    if (!held.empty()) {
      const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(held.front().due - Clock::now()).count();
      wait.tv_nsec = std::max<long>(0, std::min<long>(left, wait.tv_nsec));
    }
    pollfd p{socket_, POLLIN, 0};
    if (ppoll(&p, 1, &wait, nullptr) > 0) {
      for (;;) {
        const ssize_t n = recv(socket_, buffer.data(), buffer.size(), MSG_DONTWAIT);
        if (n < 0 && errno == ENOBUFS) {  // notices lost; the next release lets those packets go too
          ++overruns_;
          continue;
        }
        if (n <= 0) break;
        const Clock::time_point due = Clock::now() + delay_;
        int left = static_cast<int>(n);
        for (auto* m = reinterpret_cast<nlmsghdr*>(buffer.data()); NLMSG_OK(m, static_cast<unsigned>(left));
             m = NLMSG_NEXT(m, left)) {
          if (const std::uint32_t id = PacketId(m)) held.push_back({due, id});
        }
      }
    }
    // One verdict lets through every packet up to the last one due.
    const Clock::time_point now = Clock::now();
    std::uint32_t last = 0;
    std::uint64_t released = 0;
    double late = 0;
    while (!held.empty() && held.front().due <= now) {
      last = held.front().id;
      late += static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(now - held.front().due).count());
      held.pop_front();
      ++released;
    }
    if (released) {
      const nfqnl_msg_verdict_hdr verdict{htonl(NF_ACCEPT), htonl(last)};
      Request(NFQNL_MSG_VERDICT_BATCH, false).Add(NFQA_VERDICT_HDR, verdict).Send(socket_);
      packets_ += released;
      lateNs_ = lateNs_ + late;
    }
  }
}
