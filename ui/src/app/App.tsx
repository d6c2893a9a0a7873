import { BrowserRouter } from 'react-router';
import { AppRoutes } from './routes';

// Navigations are urgent updates, not transitions: a transition would keep the old page on screen and
// render the new one at low priority, so the click would wait before the workspace even starts loading.
export function App() {
  return (
    <BrowserRouter useTransitions={false}>
      <AppRoutes />
    </BrowserRouter>
  );
}
