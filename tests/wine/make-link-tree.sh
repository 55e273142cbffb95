#!/bin/sh
# A Windows process under Wine cannot make symbolic links, so the tree with
# folder links that the collector tests walk is made here, from the Linux
# side: root/sub/to-root and root/sub/to-self form cycles, root/out1 and
# root/sub/out2 both lead to the same folder outside the root.
set -e
tree=$1
rm -rf "$tree"
mkdir -p "$tree/root/sub" "$tree/outside"
echo x > "$tree/root/sub/a.GZ"
echo x > "$tree/outside/o.GZ"
ln -s "$tree/root" "$tree/root/sub/to-root"
ln -s "$tree/root/sub" "$tree/root/sub/to-self"
ln -s "$tree/outside" "$tree/root/out1"
ln -s "$tree/outside" "$tree/root/sub/out2"
