#!/bin/sh
# Names the machine and the tools a benchmark ran with, for its table.
cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
memory=$(awk '/^MemTotal/ { printf "%.1f GiB", $2 / 1048576 }' /proc/meminfo)
echo "Machine: $(nproc) CPUs ($cpu), $memory memory, Linux $(uname -r)," \
  "file system $(df -T "${TMPDIR:-/tmp}" | awk 'NR == 2 { print $2 }')"
echo "Tools: $(hyperfine --version), $(tar --version | head -n 1), $(cp --version | head -n 1)," \
  "$(find --version | head -n 1), $(python3 --version)," \
  "zlib $(python3 -c 'import zlib; print(zlib.ZLIB_RUNTIME_VERSION)')"
