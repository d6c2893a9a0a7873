import { StrictMode } from 'react';
import { createRoot, hydrateRoot } from 'react-dom/client';
import { App } from './App';
import { startRoutePrefetch } from './routePrefetch';
import { takeEarlyNavigation } from './earlyNavigation';
import { watchRefusedDrops } from '../shell/platform/droppedFiles';
import '../index.css';

watchRefusedDrops();

const container = document.getElementById('root')!;
const app = (
  <StrictMode>
    <App />
  </StrictMode>
);

const clickedBeforeStart = takeEarlyNavigation();

// The start page's document carries its first view, rendered at build time and already painted: the
// client takes that markup over instead of drawing it again. Any other route's document (or the start
// document answered for an unknown address) is replaced by the client's own render.
if (container.dataset.prerendered === window.location.pathname) {
  hydrateRoot(container, app);
} else {
  createRoot(container).render(app);
}
startRoutePrefetch(clickedBeforeStart);
