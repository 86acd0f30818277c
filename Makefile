# The two commands a new machine needs: `make run` plays the game, `make test`
# runs every test (a normal build, then the whole suite again under the
# address and undefined-behaviour sanitizers, and a Release build). Both
# install what is missing. `make check` is the inner loop: the normal build
# and its test programs, without the long runs. The long sweeps have their
# own targets: `make monkey`, `make fuzz`, `make soak`. `make lint` checks layout and lint;
# `make package` makes the Debian package (build-package/housebuild_*.deb).
# `make web` builds the page (build-web/page/), `make web-deps` what it
# needs, `make serve` serves it on this machine; once they are installed,
# `make test` tests the page too.

BUILD    ?= build
ASAN     ?= build-asan
RELEASE  ?= build-release
PKG      ?= build-package
WEB      ?= build-web
# The web libraries' cache (web/deps.sh): outside the tree, so `make clean` keeps it.
WEB_CACHE ?= $(HOME)/.cache/housebuild-web
ARGS     ?=
JOBS     ?= $(shell nproc)
SUDO     := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
PACKAGES := cmake ninja-build g++ pkg-config nlohmann-json3-dev libgtest-dev libgmock-dev \
            libbenchmark-dev libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libvorbis-dev \
            liblz4-dev libxxhash-dev libfontconfig-dev \
            fonts-dejavu-core xvfb xauth xdotool x11-utils openbox time desktop-file-utils appstream man-db \
            bsdextrautils
# What `make package` needs besides: CPack's dependency list and strip, lintian.
PACKAGE_TOOLS := dpkg-dev file binutils lintian
# What `make lint` needs besides.
LINT_PACKAGES := clang-format clang-tidy
# The sanitizer build is made with clang, whose undefined-behaviour checks
# include float-to-int overflows and which brings libFuzzer.
SANITIZER_TOOLS := clang libclang-rt-dev
# The sweeps outside the test suite.
MONKEY_EVENTS ?= 100000
FUZZ_SECONDS  ?= 600
SOAK_JOURNEYS ?= 50
SWEEPS        ?= 4
SANITIZER_ENV := ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
                 LSAN_OPTIONS=suppressions=$(CURDIR)/.ci/lsan.supp

# The project's own checks treat warnings as errors; a plain build (make run,
# someone packaging the game) does not.
CHECKS   := -DHB_WERROR=ON
BUILD_ARGS ?=

.PHONY: deps lint-deps build run test check test-asan asan-build release lint format test-web test-web-if-ready web \
        web-deps serve bench bench-web-if-ready monkey fuzz soak package reproducible clean

# $(call install-missing,PACKAGES): installs those of the Debian packages that are missing.
define install-missing
	@missing=$$(for p in $(1); do dpkg -s $$p >/dev/null 2>&1 || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "installing missing packages:" $$missing; \
	  $(SUDO) apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq --no-install-recommends $$missing; \
	fi
endef

deps:
	$(call install-missing,$(PACKAGES))

lint-deps:
	$(call install-missing,$(LINT_PACKAGES))

build: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(BUILD_ARGS)
	cmake --build $(BUILD) -j $(JOBS)

# Only the game and what it reads (its synthesised sounds): the test and
# benchmark programs wait for `make build` or `make test`.
run: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(BUILD_ARGS)
	cmake --build $(BUILD) -j $(JOBS) --target housebuild
	./$(BUILD)/housebuild $(ARGS)

# A virtual display that stays up from the first window test to the last:
# without -noreset the X server resets whenever its last client leaves (a
# test's window manager and window closing), and a window opened in that
# moment finds no display.
XVFB := xvfb-run -a -s "-screen 0 1280x1024x24 -noreset"

# The game played by keys in a window runs at the real clock's pace for about
# four minutes and takes little of the machine: make test plays it beside the
# rest (from the first tests to the sanitizers' run) and reports it last.
KEYS_IN_A_WINDOW := keyboard/keys-in-a-window

test: BUILD_ARGS = $(CHECKS)
test: build
	@rm -f $(BUILD)/keys-in-a-window.rc
	@( tests/keyboard/keys_in_a_window.sh $(BUILD)/housebuild > $(BUILD)/keys-in-a-window.log 2>&1; \
	  echo $$? > $(BUILD)/keys-in-a-window.rc ) > /dev/null 2>&1 &
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) -E '^$(KEYS_IN_A_WINDOW)'
	@# How long one whole play-through takes headless (autoplay, menu to finale and home).
	@tests/autoplay/run_autoplay.sh $(BUILD)/housebuild 1 on
	@# The window tests once more in a real X11 window on a virtual display.
	$(XVFB) ctest --test-dir $(BUILD) --output-on-failure -R 'WindowFrontEnd'
	$(MAKE) --no-print-directory release RELEASE_TARGETS="$(SHIPPED)"
	$(MAKE) --no-print-directory test-web-if-ready
	$(MAKE) --no-print-directory test-asan
	@while [ ! -f $(BUILD)/keys-in-a-window.rc ]; do sleep 1; done; \
	rc=$$(cat $(BUILD)/keys-in-a-window.rc); cat $(BUILD)/keys-in-a-window.log; \
	case $$rc in 0) echo "the game played by keys in a window: passed" ;; \
	  77) echo "the game played by keys in a window: skipped" ;; \
	  *) echo "the game played by keys in a window: FAILED (exit $$rc)"; exit 1 ;; esac

# The inner loop while changing the code: the normal build (as make test
# configures it) and every test program, the layering and the play scripts;
# not the long runs (the soak, the window recorded and replayed, the game
# played by keys in a window, the install, the bounded monkey, the
# compile-failure probes), which make test runs.
CHECK_SKIPS := ^(soak/|autoplay/record-in-a-window|keyboard/keys-in-a-window|install/|monkey/|StepProbe\.|fuzz/)
check: BUILD_ARGS = $(CHECKS)
check: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) -E '$(CHECK_SKIPS)'

# Built, not run: GCC at -O3 warns of things the other builds never see.
# make test builds what ships (the game, its man page and sound tools) and the
# benchmarks; `make release` alone builds the test programs too.
SHIPPED ?= housebuild housebuild-installed housebuild-manpage soundgen benchmarks
RELEASE_TARGETS ?=
release: deps
	cmake -S . -B $(RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CHECKS)
	cmake --build $(RELEASE) -j $(JOBS) $(if $(RELEASE_TARGETS),--target $(RELEASE_TARGETS))

# Clang when it is there (GCC otherwise, without the fuzz targets); a tree
# configured with the other compiler is made afresh. With clang the
# sanitizers' build compiles its sources in batches (a unity build), which
# spares a 2-core machine minutes; the normal build compiles every file on its
# own, so each still includes what it needs. Two files of one target may not
# give a file-local name two meanings. (GCC takes a batch's file-local types
# for a header's and warns of them, so its build compiles file by file.)
asan-build: deps
	$(call install-missing,$(SANITIZER_TOOLS))
	@if command -v clang++ >/dev/null; then cxx=clang++; fuzz=ON; unity=ON; else cxx=g++; fuzz=OFF; unity=OFF; fi; \
	if [ -f $(ASAN)/CMakeCache.txt ]; then \
	  grep -q '^CMAKE_CXX_COMPILER:.*clang' $(ASAN)/CMakeCache.txt && had=clang++ || had=g++; \
	  [ $$had = $$cxx ] || rm -rf $(ASAN); \
	fi; \
	CXX=$$cxx cmake -S . -B $(ASAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DHB_SANITIZE=ON -DHB_FUZZ=$$fuzz \
	  -DHB_BENCH=OFF -DCMAKE_UNITY_BUILD=$$unity $(CHECKS)
	cmake --build $(ASAN) -j $(JOBS)

# The game played by keys in a window runs at the real clock's pace for four
# minutes: once, in the normal build, is enough.
# The sanitizers' run leaves out the game replayed at every screen shape:
# the same scripts and autoplay run under the sanitizers at 16:9, and the
# normal build plays them at every shape (the shapes change only the view).
ASAN_SKIPS := WindowFrontEnd|keyboard/keys-in-a-window|^Scripts/EveryShape\.|^Autoplay\.PlaysTheWholeGameAtEveryShape$$
test-asan: asan-build
	$(SANITIZER_ENV) ctest --test-dir $(ASAN) --output-on-failure -j $(JOBS) -E '$(ASAN_SKIPS)'
	@# A window loads display drivers that are unloaded again before the leak
	@# check can name them: those tests run without it.
	ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
	ctest --test-dir $(ASAN) --output-on-failure -R 'WindowFrontEnd'

# clang-format over every tracked source, clang-tidy over every source outside
# tests/ (LINT_ARGS=--all takes the tests too, LINT_ARGS="--base main" only what
# changed since main); see tools/lint.sh.
LINT_ARGS ?=
lint: deps lint-deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(BUILD_ARGS)
	tools/lint.sh --build $(BUILD) --jobs $(JOBS) $(LINT_ARGS)

# Lays out every tracked C++ source as .clang-format says (what make lint checks).
format: lint-deps
	git ls-files -z -- '*.cpp' '*.h' | xargs -0 $$(command -v clang-format-14 || echo clang-format) -i

# The page: the game for the browser (emscripten), its content packed
# beside it, all it serves in $(WEB)/page/; the sounds and the icons' PNGs
# are made by the native build's tools.
web: deps web-deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS) --target sounds iconpng
	emcmake cmake -S . -B $(WEB) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_PREFIX_PATH=$(WEB_CACHE)/prefix -DCMAKE_FIND_ROOT_PATH=$(WEB_CACHE)/prefix \
	  -DHB_WEB_SOUNDS=$(CURDIR)/$(BUILD)/content/sounds -DHB_WEB_ICONPNG=$(CURDIR)/$(BUILD)/dist/iconpng
	@# Debian's emscripten finds its JavaScript modules (acorn) in Debian's node folder.
	NODE_PATH=/usr/share/nodejs cmake --build $(WEB) -j $(JOBS)
	@web/size.sh $(WEB)/page >$(WEB)/figures.txt && cat $(WEB)/figures.txt
	@tools/figures/check.sh README.md $(WEB)/figures.txt --require page-

web-deps:
	HB_WEB_CACHE=$(WEB_CACHE) JOBS=$(JOBS) web/deps.sh

# The page on this machine only (127.0.0.1), compressed and with the headers
# a real host must send too (web/serve.mjs).
PORT ?= 8000
serve: web
	node web/serve.mjs --port $(PORT) $(WEB)/page

# The page in headless Chromium against the desktop game (tests/web/run.mjs).
test-web: build web
	node tests/web/run.mjs --page $(WEB)/page --game $(BUILD)/housebuild

# `make test` runs the page's test where `make web-deps` has installed
# emscripten and chromium, and says so in one line where it has not.
test-web-if-ready:
	@if command -v emcmake >/dev/null && command -v chromium >/dev/null; then \
	  $(MAKE) --no-print-directory test-web; \
	else \
	  echo "web test skipped: emscripten or chromium is not installed (make web-deps installs them)"; \
	fi

# The micro-benchmarks (those of the window in a window under Xvfb), then the
# game beside LÖVE and Godot 3 under Xvfb (bench/compare.sh; it installs the peers). Not part of
# `make test`: the comparison takes minutes and wants a quiet machine.
bench: build
	$(XVFB) ./$(BUILD)/benchmarks
	bash -o pipefail -c 'bench/compare.sh $(BUILD) | tee $(BUILD)/bench-figures.txt'
	@tools/figures/check.sh README.md $(BUILD)/bench-figures.txt --require bench-
	$(MAKE) --no-print-directory bench-web-if-ready

# The page on a phone's pace (bench/page.mjs), where emscripten and chromium are installed.
bench-web-if-ready:
	@if command -v emcmake >/dev/null && command -v chromium >/dev/null; then \
	  $(MAKE) --no-print-directory web && node bench/page.mjs --page $(WEB)/page; \
	else \
	  echo "page bench skipped: emscripten or chromium is not installed (make web-deps installs them)"; \
	fi

# Child-like input on every scene of content/scenes under the sanitizers,
# MONKEY_EVENTS input actions each, SWEEPS scenes at a time.
monkey: asan-build
	@ls content/scenes | sed -n 's/^\([0-9][0-9]\)-.*\.json$$/\1/p' | sed 's/^0\(.\)/\1/' | \
	  xargs -P $(SWEEPS) -I{} env $(SANITIZER_ENV) $(ASAN)/tests/monkey/monkey --scene {} --seconds 1800 \
	    --events $(MONKEY_EVENTS)

# Each fuzz target for FUZZ_SECONDS, SWEEPS at a time. What they find goes to
# $(ASAN)/fuzz/found/ (inputs that reach new code, and crash-* files).
FUZZ_TARGETS := scene_reader input_script options svg_root raster_entry
fuzz: asan-build
	@[ -x $(ASAN)/fuzz/fuzz_scene_reader ] || { echo "make fuzz: the fuzz targets need clang"; exit 1; }
	@echo $(FUZZ_TARGETS) | tr ' ' '\n' | xargs -P $(SWEEPS) -I{} sh -c \
	  '$(SANITIZER_ENV) $(ASAN)/fuzz/fuzz_{} -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 \
	     -print_final_stats=1 -dict=fuzz/dict/{}.dict -artifact_prefix=$(ASAN)/fuzz/found/{}- \
	     $(ASAN)/fuzz/found/{} fuzz/corpus/{} 2>$(ASAN)/fuzz/{}.log; status=$$?; \
	   grep -h "stat::number_of_executed_units" $(ASAN)/fuzz/{}.log | sed "s/^/{}: /"; \
	   [ $$status = 0 ] || { tail -n 40 $(ASAN)/fuzz/{}.log; exit 1; }'

# SOAK_JOURNEYS whole journeys through the game in one process (normal build).
soak: build
	./$(BUILD)/tests/soak/soak --journeys $(SOAK_JOURNEYS)

# Built as Debian builds its packages (build type None: only the flags of
# dpkg-buildflags with all of Debian's hardening, and the source and build
# folders mapped out of the binary), in Debian's layout for games (the game
# in /usr/games, what it reads in /usr/share/games/housebuild), packed by
# CPack with every time in it the changelog's (SOURCE_DATE_EPOCH), then
# checked (dist/check_package.sh: lintian, the game run from the package,
# and without its content; it prints the package's figures).
PKG_LAYOUT := -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games -DHB_INSTALL_CONTENTDIR=share/games/housebuild
PKG_ENV = DEB_BUILD_MAINT_OPTIONS=hardening=+all \
          SOURCE_DATE_EPOCH=$$(dpkg-parsechangelog -l dist/debian/changelog -STimestamp)
package: deps
	@$(MAKE) --no-print-directory deps PACKAGES="$(PACKAGE_TOOLS)"
	export $(PKG_ENV); \
	CXXFLAGS="$$(dpkg-buildflags --get CXXFLAGS) $$(dpkg-buildflags --get CPPFLAGS)" \
	LDFLAGS="$$(dpkg-buildflags --get LDFLAGS)" \
	cmake -S . -B $(PKG) -G Ninja -DCMAKE_BUILD_TYPE=None -DHB_BENCH=OFF -DHB_REPRODUCIBLE=ON $(PKG_LAYOUT)
	cmake --build $(PKG) -j $(JOBS) --target housebuild-installed desktop_files
	rm -f $(PKG)/housebuild_*.deb
	export $(PKG_ENV); cd $(PKG) && cpack -G DEB
	dist/check_package.sh $(PKG)/housebuild_*.deb
	tools/figures/check.sh README.md $(PKG)/figures.txt --require package-

# The package built twice, from two copies of this commit in folders of
# different names, must be the same file, byte for byte. Not part of `make
# test`: it builds the game twice.
REPRO ?= /tmp/housebuild-reproducible
reproducible:
	dist/reproducible.sh $(REPRO) $(JOBS)

clean:
	rm -rf $(BUILD) $(ASAN) $(RELEASE) $(PKG) $(WEB)
