#!/bin/sh
# Installs the Debian 12 packages that the build and the tests need. Run as root.
set -eu
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends \
  g++ cmake ninja-build libgtest-dev qt6-base-dev fonts-dejavu-extra >/dev/null
