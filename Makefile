# Thin wrapper around CMake. `make run` and `make test` install missing Debian
# packages first.
BUILD ?= build
JOBS ?= 2
GAME := $(BUILD)/game
FUZZ_SECONDS ?= 60

.PHONY: all deps configure build test test-sanitize run world bench fuzz clean

all: build

deps:
	@./scripts/install-deps.sh

configure:
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@ninja -C $(BUILD) -j$(JOBS)

test: deps build
	@ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS)

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: deps
	@cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DARX_SANITIZE=ON >/dev/null
	@ninja -C build-sanitize -j$(JOBS)
	@ASAN_OPTIONS=detect_leaks=0 ctest --test-dir build-sanitize --output-on-failure -j$(JOBS)

world: build
	@[ -f $(GAME)/data/tiles.png ] || $(BUILD)/arx-datagen $(GAME)

run: deps build world
	@./scripts/run.sh $(BUILD)

bench: deps build
	@for b in $(BUILD)/bench_*; do echo "== $$b"; $$b || exit 1; done

fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DARX_FUZZ=ON >/dev/null
	@ninja -C build-fuzz -j$(JOBS)
	@for f in build-fuzz/*_fuzz; do n=$$(basename $$f); mkdir -p build-fuzz/corpus-$$n; \
	  echo "== $$n ($(FUZZ_SECONDS) s)"; \
	  $$f -max_total_time=$(FUZZ_SECONDS) build-fuzz/corpus-$$n fuzz/corpus/$$n || exit 1; done

clean:
	rm -rf build build-sanitize build-fuzz
