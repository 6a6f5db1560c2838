// netdelay MILLISECONDS: holds every packet of netfilter queue 0 for the given one-way delay and
// then lets it through, in the order the packets came. With every loopback packet queued (an
// iptables NFQUEUE rule on OUTPUT -o lo), a round trip on loopback takes twice the delay.

#include <libnetfilter_queue/libnetfilter_queue.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>

namespace {

using Clock = std::chrono::steady_clock;

struct Held
{
    std::uint32_t id;
    Clock::time_point due;
};

constexpr int acceptVerdict = 1; // NF_ACCEPT; the kernel header clashes with <netinet/in.h>

std::deque<Held> held;
std::chrono::microseconds delay{0};

int hold(nfq_q_handle *, nfgenmsg *, nfq_data *packet, void *)
{
    if (const nfqnl_msg_packet_hdr *header = nfq_get_msg_packet_hdr(packet))
        held.push_back({ntohl(header->packet_id), Clock::now() + delay});
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: netdelay MILLISECONDS\n");
        return 2;
    }
    delay = std::chrono::milliseconds(std::atoi(argv[1]));
    nfq_handle *handle = nfq_open();
    nfq_q_handle *queue = handle ? nfq_create_queue(handle, 0, &hold, nullptr) : nullptr;
    if (!queue || nfq_set_mode(queue, NFQNL_COPY_META, 0) < 0) {
        std::fprintf(stderr, "netdelay: cannot open netfilter queue 0 (root, and an NFQUEUE rule?)\n");
        return 1;
    }
    nfq_set_queue_maxlen(queue, 100000);
    const int socket = nfq_fd(handle);
    static char buffer[1 << 16];
    for (;;) {
        int wait = -1;
        if (!held.empty()) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(held.front().due - Clock::now());
            wait = int(std::max<long long>(0, left.count()));
        }
        pollfd readable{socket, POLLIN, 0};
        if (poll(&readable, 1, wait) > 0 && (readable.revents & POLLIN)) {
            const ssize_t size = recv(socket, buffer, sizeof buffer, 0);
            if (size > 0)
                nfq_handle_packet(handle, buffer, int(size));
        }
        for (const auto now = Clock::now(); !held.empty() && held.front().due <= now; held.pop_front())
            nfq_set_verdict(queue, held.front().id, acceptVerdict, 0, nullptr);
    }
}
