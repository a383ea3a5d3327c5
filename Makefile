# Thin wrapper around CMake. `make run` and `make test` install missing Debian
# packages first.
BUILD ?= build
JOBS ?= 2
GAME := $(BUILD)/game
FUZZ_SECONDS ?= 60

.PHONY: all deps configure build test test-sanitize run world bench fuzz soak clean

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

# Written again whenever the generator was rebuilt since, so a changed
# generator reaches an existing world.
WORLD_STAMP := $(GAME)/data/.generated-by-datagen
world: build
	@if [ ! -f $(WORLD_STAMP) ] || [ $(BUILD)/arx-datagen -nt $(WORLD_STAMP) ]; then \
	  $(BUILD)/arx-datagen $(GAME) && touch $(WORLD_STAMP); fi

run: deps build world
	@./scripts/run.sh $(BUILD)

# The benchmarks, then the live figures of the real client and server.
bench: deps build
	@for b in $(BUILD)/bench_*; do echo "== $$b"; $$b || exit 1; done
	@echo "== live client and server"; ./scripts/live-bench.sh $(BUILD)

# Only the fuzz targets are built (by name), each runs for FUZZ_SECONDS over
# its own corpus (absolute paths: libFuzzer may change folder), and every
# failure is reported at the end instead of stopping at the first.
FUZZ_TARGETS = $(notdir $(basename $(wildcard fuzz/*_fuzz.cpp)))
FUZZ_DIR := $(CURDIR)/build-fuzz

fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DARX_FUZZ=ON >/dev/null
	@ninja -C build-fuzz -j$(JOBS) $(FUZZ_TARGETS)
	@failed=""; for n in $(FUZZ_TARGETS); do \
	  mkdir -p $(FUZZ_DIR)/corpus-$$n $(FUZZ_DIR)/findings-$$n; \
	  echo "== $$n ($(FUZZ_SECONDS) s)"; \
	  ( cd $(FUZZ_DIR)/findings-$$n && $(FUZZ_DIR)/$$n -max_total_time=$(FUZZ_SECONDS) \
	      -print_final_stats=1 -artifact_prefix=$(FUZZ_DIR)/findings-$$n/ \
	      $(FUZZ_DIR)/corpus-$$n $(CURDIR)/fuzz/corpus/$$n ) > $(FUZZ_DIR)/$$n.log 2>&1 \
	    || failed="$$failed $$n"; \
	  grep -E "^stat::number_of_executed_units|^stat::peak_rss_mb|^==.*ERROR|^SUMMARY" $(FUZZ_DIR)/$$n.log; \
	done; \
	if [ -n "$$failed" ]; then \
	  echo "fuzz: failures in:$$failed (logs and inputs in $(FUZZ_DIR)/<target>.log, findings-<target>/)"; exit 1; \
	fi; echo "fuzz: every target ran clean"

# A thousand scripted players against the real server with kills and
# restarts, checking that items and silver are conserved (not part of CI).
SOAK_SECONDS ?= 300
SOAK_PLAYERS ?= 1000

soak: deps build
	@ARX_SOAK_SECONDS=$(SOAK_SECONDS) ARX_SOAK_PLAYERS=$(SOAK_PLAYERS) \
	  $(BUILD)/arx_tests_server --gtest_also_run_disabled_tests --gtest_filter='*DISABLED_Soak*'

clean:
	rm -rf build build-sanitize build-fuzz
