// Typed access to the desktop host's bridge.
//
// Inside the Velort desktop program the host injects `window.velortHost` before any script runs; in a plain
// browser it is absent. Everything that talks to the host goes through these three functions:
//
//   if (isDesktopMode()) { const path = await invokeHost<string>('save_file_to_downloads', { filename, bytes }); }
//   const stop = listenHost('request-exit-confirm', () => setOpen(true)); ... stop();
//
// `invokeHost` rejects with a `HostCommandError` whose `message` is the host's own error text, unchanged, so
// callers can show it to the user as it stands.

export interface VelortHostBridge {
  invoke(command: string, args: Record<string, unknown>): Promise<unknown>;
  listen(event: string, handler: (payload: unknown) => void): () => void;
}

declare global {
  interface Window {
    velortHost?: VelortHostBridge;
  }
}

export class HostCommandError extends Error {
  readonly command: string;
  constructor(command: string, message: string) {
    super(message);
    this.name = 'HostCommandError';
    this.command = command;
  }
}

function bridge(): VelortHostBridge | undefined {
  if (typeof window === 'undefined') return undefined;
  const b = window.velortHost;
  return b && typeof b.invoke === 'function' && typeof b.listen === 'function' ? b : undefined;
}

/** True when the page runs inside the desktop host (the bridge object is present). */
export function isDesktopMode(): boolean {
  return bridge() !== undefined;
}

function errorText(reason: unknown): string {
  if (typeof reason === 'string') return reason;
  if (reason instanceof Error) return reason.message;
  if (reason && typeof reason === 'object' && 'message' in reason) return String((reason as { message: unknown }).message);
  return String(reason);
}

/** Calls a native command. Rejects with HostCommandError (host text as message), also outside the host. */
export async function invokeHost<T = unknown>(command: string, args: Record<string, unknown> = {}): Promise<T> {
  const b = bridge();
  if (!b) throw new HostCommandError(command, 'Команда доступна только в настольной программе.');
  try {
    return (await b.invoke(command, args)) as T;
  } catch (reason) {
    throw new HostCommandError(command, errorText(reason));
  }
}

/** Listens for a host event; returns the function that stops listening. Does nothing outside the host. */
export function listenHost(event: string, handler: (payload: unknown) => void): () => void {
  const b = bridge();
  if (!b) return () => {};
  const stop = b.listen(event, handler);
  return typeof stop === 'function' ? stop : () => {};
}
